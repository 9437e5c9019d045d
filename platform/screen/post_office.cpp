/*
 * Serves the calls by which threads exchange messages, and hands each client its next event. Take
 * looks through the queue first, dropping events that no longer apply, and turns to unpainted
 * nodes only when the queue yields nothing. Send gives the sender a ticket at once; Answer later
 * uses it to find who is waiting. Forget must run before a client goes, because the pending
 * entries hold plain pointers to clients.
 */
#include "platform/screen/post_office.h"

namespace screen {

using namespace protocol;

namespace {

// Whether the event asks a program to do something, rather than telling it of a change.
bool IsOrder(const Event& event) {
  if (const auto* message = std::get_if<ui::Message>(&event.body))
    return message->number == ui::kCommandMessage || message->number == ui::kCloseMessage;
  const auto* notice = std::get_if<ui::Notice>(&event.body);
  return notice && (notice->type == ui::Notice::kOpened || notice->type == ui::Notice::kHeld);
}

}  // namespace

PostOffice::PostOffice(CallTable& calls) : desktop_(calls.desktop()) {
  calls.Serve(kTake, [this](Client& client) { return Take(client); });
  calls.Serve(kPost, [this](Client&, Ref window, ui::Message message) {
    if (!desktop_.Get<WindowNode>(window).owner()->Queue({window, message})) throw Refusal{os::Error::kNotEnoughMemory};
  });
  calls.Serve(kBroadcast, [this](Client&, ui::Message message) {
    // Unlike a post, a full queue here is passed over, so the other windows still get the message.
    for (const auto& window : desktop_.windows()) window->owner()->Queue({window->ref(), message});
  });
  calls.Serve(kSend, [this](Client& client, Ref window, ui::Message message) { return Send(client, window, message); });
  calls.Serve(kAnswer, [this](Client&, protocol::Answer answer) { Answer(answer); });
  calls.Serve(kRegisterMessage, [this](Client&, const QString& name) { return Register(name); });
}

Taken PostOffice::Take(Client& client) {
  std::optional<Event> event;
  while (auto queued = client.NextQueued()) {
    if (!Readdress(client, *queued)) continue;
    event = std::move(queued->event);
    break;
  }
  while (const std::optional<Ref> unpainted = event ? std::nullopt : client.NextUnpainted()) {
    // The node may have gone since it asked. The cast holds because only PaintedNode calls
    // WantPaint.
    if (auto* node = static_cast<PaintedNode*>(desktop_.Find(*unpainted))) event = node->TakePaint();
  }
  const bool more = client.EndTake(event.has_value());
  return {std::move(event), more};
}

bool PostOffice::Readdress(const Client& client, Client::Queued& queued) {
  Event& event = queued.event;
  if (std::holds_alternative<ui::KeyEvent>(event.body)) {
    // A key goes to the window that has the keyboard now, not when it was queued, and is dropped
    // if there is none.
    event.window = desktop_.keyboard().WindowFor(client);
    return event.window != 0;
  }
  // A second tap on a button or a row must not reach it behind the dialog that the first has opened.
  Node* window = desktop_.Find(event.window);
  return !(queued.cause == Cause::kUser && IsOrder(event) && window && !desktop_.TakesInput(window->TopLevel()));
}

uint32_t PostOffice::Send(Client& sender, Ref window, ui::Message message) {
  Client* receiver = desktop_.Get<WindowNode>(window).owner();
  const uint32_t ticket = desktop_.NextNumber();
  pending_[ticket] = {&sender, receiver};
  receiver->Push({window, Sent{message, ticket}});
  return ticket;
}

void PostOffice::Answer(protocol::Answer answer) {
  // Extracting lets a ticket be answered only once. An unknown one, such as that of a sender since
  // forgotten, is ignored.
  if (const auto pending = pending_.extract(answer.ticket)) pending.mapped().sender->Push({0, answer});
}

void PostOffice::Forget(const Client& client) {
  std::erase_if(pending_, [&](const auto& entry) {
    const auto& [ticket, pending] = entry;
    // A sender waiting on the departing client gets 0 as its answer, or it would wait forever.
    if (pending.receiver == &client) pending.sender->Push({0, protocol::Answer{ticket, 0}});
    return pending.receiver == &client || pending.sender == &client;
  });
}

uint32_t PostOffice::Register(const QString& name) {
  constexpr uint32_t kFirstRegistered = 0xC000;
  const QString folded = name.toCaseFolded();
  // Names differing only in case share a number, and none is ever removed, so numbers stay valid.
  // The first name gets 0xC000, the second 0xC001.
  if (!registered_.contains(folded)) registered_.append(folded);
  return kFirstRegistered + static_cast<uint32_t>(registered_.indexOf(folded));
}

}  // namespace screen
