/*
 * Answers a program's control requests to the scanner and turns labels into reads for it to
 * collect. Control first tries the requests that work without a session, then, while one is open,
 * the rest. Scan checks a label against the options, adds the suffix and either queues the read in
 * reads_ or leaves the text to its caller in the Outcome. Requests for a read or a character take
 * from the front of that queue, and DropOldest keeps the ring position that a dump reports in step
 * with it.
 */
#include "sim/laser/scanner.h"

#include <algorithm>

namespace sim {
namespace {

// The values are the request codes themselves, so the order matters. Code 12 has no name and is
// refused, as is anything above kDecode, 29.
enum Code : uint32_t {
  kOpen,
  kClose,
  kStart,
  kStop,
  kSetOptions,
  kGetOptions,
  kNextRead,
  kStatus,
  kClear,
  kLastEvent,
  kSaveCalibration,
  kGetCalibration,
  kLog = 13,
  kDump,
  kLaserOn,
  kLaserOff,
  kScanTest,
  kSetCustomise,
  kGetCustomise,
  kNextCharacter,
  kSetTestMode,
  kGetTestMode,
  kSetSwing,
  kGetSwing,
  kSetMargin,
  kGetMargin,
  kSetReadTwice,
  kGetReadTwice,
  kDecode,
};

enum Event : int32_t { kNoEvent, kReadSucceeded, kBufferFull };

// reads_ is a queue, but a dump shows it as a ring of this many slots.
constexpr uint32_t kSlots = 9;
constexpr size_t kDataSize = 100;
constexpr size_t kTestScanSize = 4216;
constexpr int32_t kSuccess = 0;
constexpr int32_t kNothingDecoded = 1;
// Indexed by options_.suffix; an index past the table adds nothing.
constexpr std::array<std::string_view, 5> kSuffixes{"\r", "\n", "\r\n", "\t", ""};

// The options that the driver is built with, as they lie in its image.
constexpr std::array<std::array<uint8_t, 5>, 17> kFirstRecords{{
    {2, 52, 0, 0, 1},
    {2, 63, 0, 0, 0},
    {10, 18, 0, 1, 1},
    {8, 13, 0, 1, 1},
    {9, 12, 0, 1, 1},
    {7, 7, 0, 1, 1},
    {2, 67, 0, 1, 1},
    {4, 94, 0, 1, 1},
    {3, 70, 0, 1, 0},
    {2, 98, 0, 1, 0},
    {1, 57, 0, 1, 1},
    {4, 65, 0, 0, 1},
    {14, 14, 0, 1, 1},
    {14, 14, 0, 1, 1},
    {1, 74, 0, 1, 1},
    {14, 14, 0, 1, 1},
    {1, 74, 0, 1, 1},
}};
constexpr std::array<uint8_t, 8> kFirstModes{1, 0, 1, 2, 0, 4, 0, 0};
constexpr std::array<int32_t, 12> kFirstWords{3, 1, 3, 0, 3, 0, 0, 3, 0, 0, 1, 0};

// An answer must fill the caller's buffer exactly.
bool Give(const os::ControlRequest& request, os::Bytes answer) {
  // Nothing is written on a mismatch, so a caller that gets false can keep its state as it was.
  if (request.output().size() != answer.size()) return false;
  request.SetReturned(static_cast<uint32_t>(os::CopyBytes(request.output(), answer)));
  return true;
}

bool GiveWords(const os::ControlRequest& request, std::initializer_list<int32_t> words) {
  os::ByteWriter answer;
  for (const int32_t word : words) answer.Write(word);
  return Give(request, answer.bytes());
}

// The answer goes out before the setting changes, so a wrong output size leaves the old value. The
// setting's type fixes the input size: 1 byte for margin_check_, 24 for swing_.
template <typename Setting>
bool Store(const os::ControlRequest& request, Setting& setting) {
  if (request.input().size() != sizeof setting || !GiveWords(request, {kSuccess})) return false;
  setting = *request.Input<Setting>();
  return true;
}

}  // namespace

Scanner::Scanner() {
  os::ByteWriter block;
  block.U32(OBR_ALL_CODES);
  // Each symbology takes six bytes, 0xFF and a field of five; those past the table's 17 get an
  // empty field. Mask, records, modes and words must follow the order of OBROptionBlock.
  for (size_t record = 0; record < std::size(options_.symbologies); ++record) {
    block.U8(0xFF).Field(record < kFirstRecords.size() ? kFirstRecords[record] : os::Bytes(), 5);
  }
  options_ = *os::RecordFrom<OBROptionBlock>(block.Write(kFirstModes).Write(kFirstWords).bytes());
}

bool Scanner::Control(const os::ControlRequest& request) {
  return ControlAnyTime(request) || (in_session_ && ControlInSession(request));
}

bool Scanner::ControlAnyTime(const os::ControlRequest& request) {
  switch (request.code()) {
    case kOpen: return OpenSession(request);
    case kSetOptions: return Store(request, options_);
    case kGetOptions: return Give(request, os::ByteWriter().Write(options_).U32(0).bytes());
    case kSetCustomise:
      // A shorter block replaces only the leading bytes; an empty one is refused.
      return request.input().size() <= customise_.size() && os::CopyBytes(customise_, request.input()) != 0 &&
             GiveWords(request, {kSuccess});
    case kGetCustomise: return os::CopyBytes(request.output(), customise_) != 0;
    case kLog: return GiveWords(request, {kSuccess});
    case kSetTestMode: return Store(request, test_mode_);
    case kGetTestMode: return GiveWords(request, {test_mode_, 0});
    default: return false;
  }
}

bool Scanner::ControlInSession(const os::ControlRequest& request) {
  switch (request.code()) {
    // Queued reads outlast the session; the next OpenSession discards them.
    case kClose: Release(); return GiveWords(request, {kSuccess});
    // The input word must be there, but its value is not looked at. started_ takes the result, so
    // a refused start also stops a scan under way.
    case kStart: return started_ = request.Input<int32_t>() && GiveWords(request, {kSuccess});
    case kStop: started_ = false; return GiveWords(request, {kSuccess});
    case kNextRead: return AnswerNextRead(request);
    case kNextCharacter: return AnswerNextCharacter(request);
    case kStatus: {
      size_t bytes = 0;
      // Reads "AB" and "CDE" give 5 bytes and 2 reads. Characters already handed out singly count
      // until their read is dropped.
      for (const Read& read : reads_) bytes += read.data.size();
      return GiveWords(request, {static_cast<int32_t>(bytes), static_cast<int32_t>(reads_.size()), kSuccess});
    }
    case kClear:
      while (!reads_.empty()) DropOldest();
      return GiveWords(request, {kSuccess});
    case kLastEvent: return GiveWords(request, {last_event_, kSuccess});
    case kDump: return AnswerDump(request);
    // Calibrating stores the swing as it is set.
    case kSaveCalibration: os::CopyBytes(calibration_, os::BytesOf(swing_)); return GiveWords(request, {kSuccess});
    // 48 bytes, 16 zeros and a word: the caller's buffer must be 68 bytes long.
    case kGetCalibration: return Give(request, os::ByteWriter().Write(calibration_).Zeros(16).Write(kSuccess).bytes());
    case kLaserOn:
    case kLaserOff: return true;
    case kScanTest: return AnswerScanTest(request);
    case kSetSwing: return Store(request, swing_);
    case kGetSwing: return Give(request, os::BytesOf(swing_));
    case kSetMargin: return Store(request, margin_check_);
    case kGetMargin: return GiveWords(request, {margin_check_, 0});
    case kSetReadTwice: return Store(request, read_twice_);
    case kGetReadTwice: return GiveWords(request, {read_twice_});
    case kDecode:
      return request.input().size() == 4100 &&
             Give(request, os::ByteWriter().Write(kNothingDecoded).U32(0).Zeros(kDataSize).bytes());
    default: return false;
  }
}

bool Scanner::OpenSession(const os::ControlRequest& request) {
  const auto words = request.Input<std::array<uint32_t, 3>>();
  if (!words || in_session_ || !GiveWords(request, {static_cast<int32_t>(open_result_)})) return false;
  // A failing open_result_ is still an answered request: the program gets the code, but no session
  // starts.
  if (open_result_ != 0) return true;
  in_session_ = true;
  window_ = (*words)[0];
  message_ = (*words)[2];
  last_event_ = kNoEvent;
  while (!reads_.empty()) DropOldest();
  return true;
}

void Scanner::Release() { in_session_ = started_ = false; }

bool Scanner::AnswerNextRead(const os::ControlRequest& request) {
  const Read read = reads_.empty() ? Read{OBR_NONE} : reads_.front();
  os::ByteWriter answer;
  answer.Field(os::TextBytes(read.data), kDataSize).Write(read.code).U32(read.data.size()).Write(kSuccess);
  // An empty queue is answered too, with OBR_NONE and length 0. A read leaves the queue only once
  // delivered, so after a wrong buffer size it can be asked for again.
  if (!Give(request, answer.bytes())) return false;
  if (!reads_.empty()) DropOldest();
  return true;
}

bool Scanner::AnswerNextCharacter(const os::ControlRequest& request) {
  if (reads_.empty()) return GiveWords(request, {0, OBR_NONE});
  const Read& read = reads_.front();
  // WhyNotRead demands at least one character, so a queued read is never empty and position_ is a
  // valid index. The cast keeps a byte such as 0x93 at 147 instead of a negative word.
  if (!GiveWords(request, {static_cast<uint8_t>(read.data[position_]), read.code})) return false;
  if (++position_ == read.data.size()) DropOldest();
  return true;
}

bool Scanner::AnswerDump(const os::ControlRequest& request) const {
  os::ByteWriter ring;
  for (uint32_t slot = 0; slot < kSlots; ++slot) {
    // With oldest_slot_ at 7, slot 1 has age (1 + 9 - 7) % 9 = 3 and so shows reads_[3]. Adding
    // kSlots first keeps the unsigned difference from wrapping.
    const uint32_t age = (slot + kSlots - oldest_slot_) % kSlots;
    const Read read = age < reads_.size() ? reads_[age] : Read{};
    ring.Write(read.code).U32(read.data.size()).Field(os::TextBytes(read.data), kDataSize);
  }
  // The next free slot equals the oldest both when the ring is full and when it is empty; the
  // count tells the two apart.
  ring.U32((oldest_slot_ + reads_.size()) % kSlots).U32(oldest_slot_).U32(reads_.size()).U32(position_);
  return Give(request, ring.bytes());
}

// The count, then that many sweeps that saw no bar.
bool Scanner::AnswerScanTest(const os::ControlRequest& request) const {
  const auto count = request.Input<uint32_t>();
  // Two sweeps need 4 + 2 * 4216 = 8436 bytes.
  if (!count || request.output().size() != sizeof *count + *count * kTestScanSize) return false;
  return Give(request, os::ByteWriter().U32(*count).Zeros(*count * kTestScanSize).bytes());
}

// Needs a queue that is not empty. Slot 8 is followed by 0, and a new session goes on from the
// slot reached.
void Scanner::DropOldest() {
  reads_.pop_front();
  oldest_slot_ = (oldest_slot_ + 1) % kSlots;
  position_ = 0;
}

std::string Scanner::WhyNotRead(const Label& label, int32_t key) const {
  const OBRSymbologyOption& record = options_.symbologies[label.symbology];
  if (!in_session_) return "no program has the reader open";
  if (!started_ && (options_.keys & key) == 0) return "that key does not start a scan";
  if ((options_.readable_codes >> label.symbology & 1) == 0) return "the symbology is disabled";
  // A min of 0 still refuses an empty text. The length is in bytes, without the suffix.
  if (label.text.size() < std::max<size_t>(record.min, 1) || label.text.size() > record.max) {
    return "the length is outside the limits";
  }
  return {};
}

Scanner::Outcome Scanner::Scan(const Label& label, int32_t key) {
  Outcome outcome{.refusal = WhyNotRead(label, key), .text = label.text, .output = options_.output};
  if (!outcome.refusal.empty()) return outcome;
  if (options_.suffix < kSuffixes.size()) outcome.text += kSuffixes[options_.suffix];
  // The suffix counts: 99 bytes and "\r\n" make 101 and are refused.
  if (outcome.text.size() > kDataSize) return {"the data do not fit a record"};

  if (options_.output != OBR_TO_CLIPBOARD && options_.output != OBR_TO_KEYBOARD) {
    if (reads_.size() == kSlots) {
      // Waiting reads are kept and the new one is refused, but the program can still learn of it
      // through kLastEvent.
      last_event_ = kBufferFull;
      return {"the buffer is full"};
    }
    // The code is the symbology's bit: symbology 3 gives 8.
    reads_.push_back({1 << label.symbology, outcome.text});
  }
  last_event_ = kReadSucceeded;
  // In mode 0 one read ends the scan; the next needs another kStart or a key that options_.keys
  // allows.
  if (options_.read_mode == 0) started_ = false;
  outcome.window = window_;
  if (options_.notification != 0 && window_ != 0) outcome.message = message_;
  return outcome;
}

}  // namespace sim
