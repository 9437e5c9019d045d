#include "platform/ui/link.h"

#include <poll.h>

namespace ui::protocol {

os::Result<Link> Link::Connect(const std::string& unit_folder) {
  auto channel = posix::Channel::Connect(unit_folder, kService);
  if (!channel) return channel.error();
  return Link(*std::move(channel));
}

Link::Reply Link::Exchange(os::Buffer request) {
  sender_.Add(std::move(request));
  os::Status sent;
  while ((sent = sender_.Flush(channel_)).error() == os::Error::kTimeout) Block(POLLOUT);
  if (!sent) broken_ = true;

  while (!broken_) {
    Block(POLLIN);
    if (auto reply = Read()) return *std::move(reply);
  }
  return {.error = os::Error::kNotReady};
}

std::optional<Event> Link::NextPushed() {
  if (pushed_.empty() && !broken_) Read();
  if (pushed_.empty()) return std::nullopt;
  Event event = std::move(pushed_.front());
  pushed_.pop_front();
  return event;
}

std::optional<Link::Reply> Link::Read() {
  for (;;) {
    const auto frame = receiver_.Next(channel_);
    if (!frame) {
      broken_ = frame.error() != os::Error::kTimeout;
      return std::nullopt;
    }
    Decoder decoder(*frame);
    if (decoder.Read<FrameType>() == FrameType::kPush) {
      pushed_.push_back(decoder.Read<Event>());
      continue;
    }
    Reply reply;
    decoder(reply.error, reply.caused);
    const os::Bytes result = decoder.TakeRest();
    reply.result.assign(result.begin(), result.end());
    return reply;
  }
}

void Link::Block(short poll_events) const {
  pollfd watched{.fd = channel_.descriptor(), .events = poll_events, .revents = 0};
  poll(&watched, 1, -1);
}

}  // namespace ui::protocol
