/*
 * Drives a session from its first frame to the text that says how it ended. Converse alternates
 * between running queued commands, while my_turn_ is set, and serving whatever the terminal sends.
 * Both sides use the same few steps: Ask sends a request and waits for its answer, Answer replies
 * to one, and Next receives. A session ends by an exception from any depth, which Run turns into
 * its result.
 */
#include "sim/pc/conversation.h"

#include <fmt/core.h>

namespace sim::pc {

std::string TimeText(const os::CalendarTime& time) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.year, time.month, time.day, time.hour, time.minute,
                     time.second);
}

std::string Conversation::Run() {
  try {
    // Converse does not return, so a session leaves this function through one of the handlers.
    Converse();
  } catch (const HangUp& hang_up) {
    return hang_up.reason;
  } catch (const board::Refusal& refusal) {
    return refusal.reason;
  }
}

void Conversation::Converse() {
  StrikeLineFaults(Desk::kAtStart);
  // A caller goes on as its user says: `idle` gives the terminal its turn.
  if (desk_.calls) {
    Ask('X', 'x', Identification());
    my_turn_ = true;
  }
  while (true) {
    // A yield ends this turn even if a quick terminal has spoken already; left in the queue, it would cost the next
    // one.
    if (my_turn_ && (desk_.NextCommandIs("yield") || !line_.FrameComing())) {
      if (const auto command = desk_.TakeCommand()) {
        RunCommand(*command);
        continue;
      }
      // With no command queued, wait for a frame or a change at the desk; without a frame, look
      // for a command again.
      if (!line_.FrameComing(desk_.queued())) continue;
    }
    my_turn_ = false;
    Serve(Next());
  }
}

Frame Conversation::Next() {
  Frame frame = line_.Receive();
  if (frame.is_request && frame.letter == 'E') {
    throw HangUp{fmt::format("terminal ended with 0x{:04X}", os::ByteReader(frame.data).U16())};
  }
  return frame;
}

Frame Conversation::Expect(bool request, char letter, char subcode) {
  Frame frame = Next();
  if (!frame.Is(request, letter, subcode)) End(kOutOfOrder);
  return frame;
}

Frame Conversation::Ask(char letter, char subcode, os::Bytes data) {
  line_.Send({true, letter, subcode, {data.begin(), data.end()}});
  // A delete request carries its flags as the subcode, but its answer has 0.
  return Expect(false, letter, letter == 'D' ? 0 : subcode);
}

void Conversation::Answer(const Frame& request, os::Bytes data) {
  line_.Send({false, request.letter, request.letter == 'D' ? '\0' : request.subcode, {data.begin(), data.end()}});
}

void Conversation::End(uint16_t status) {
  line_.Send({true, 'E', 0, os::ByteWriter().U16(status).Take()});
  line_.AwaitDrop(fmt::format("PC ended with 0x{:04X}", status));
}

void Conversation::StrikeLineFaults(uint32_t block) {
  if (desk_.Strikes(Fault::kEnd, block)) End(kStopKey);
  if (desk_.Strikes(Fault::kDisconnect, block)) throw HangUp{"disconnected"};
  if (desk_.Strikes(Fault::kSilence, block)) {
    model_.Record("silent");
    line_.AwaitDrop("line lost");
  }
}

HostPath Conversation::Locate(std::u16string_view path) {
  const auto place = drive_.Locate(path);
  // The root itself is refused, so no request can act on the whole drive.
  if (!place || *place == drive_.root()) End(kBadPath);
  return *place;
}

}  // namespace sim::pc
