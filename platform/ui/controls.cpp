// The typed handles. Each call is one request; the controls themselves are in platform/screen/.
#include "platform/ui/controls.h"

#include "platform/ui/ask.h"

namespace ui {

using namespace protocol;
using std::u16string;
using std::u16string_view;

// A failed request reads as unchecked.
bool Button::IsChecked() const { return AskOrEmpty(kIsChecked, Value()); }
bool Button::SetChecked(bool checked) const { return Ask(kSetChecked, Value(), checked); }

bool Edit::SetLimit(int characters) const { return Ask(kSetLimit, Value(), characters); }
bool Edit::SetReadOnly(bool read_only) const { return Ask(kSetReadOnly, Value(), read_only); }
// A failed request gives 0 to 0, which looks the same as a caret at the start.
Edit::Span Edit::Selection() const { return AskOrEmpty(kTextSelection, Value()); }
// The span goes out as given: SelectAll sends 0 to 0x7FFFFFFF without asking for the text's length
// first.
bool Edit::Select(Span span) const { return Ask(kSelectText, Value(), span); }
bool Edit::ReplaceSelection(u16string_view text) const { return Ask(kReplaceSelection, Value(), u16string(text)); }

bool Choice::SetEntries(std::span<const u16string_view> entries) const {
  // The views are copied into strings that the request can own, so the caller's texts need to last
  // just for this call.
  return Ask(kSetEntries, Value(), std::vector<u16string>(entries.begin(), entries.end()));
}
bool Choice::AddEntry(u16string_view text) const { return Ask(kAddEntry, Value(), u16string(text)); }
// AskOrEmpty would turn a failure into 0, which is the index of the first entry.
int Choice::Selection() const { return Ask(kSelectedEntry, Value()).value_or(kNone); }
bool Choice::Select(int index) const { return Ask(kSelectEntry, Value(), index); }
bool Choice::SetDropHeight(int pixels) const { return Ask(kSetDropHeight, Value(), pixels); }

bool Range::SetRange(int minimum, int maximum, int page) const {
  return Ask(kSetRange, Value(), minimum, maximum, page);
}
// A failure gives 0, even where the range does not contain it, as in 10 to 20.
int Range::Position() const { return AskOrEmpty(kPosition, Value()); }
bool Range::SetPosition(int position) const { return Ask(kSetPosition, Value(), position); }

bool Trackbar::SetThumbLength(int pixels) const { return Ask(kSetThumbLength, Value(), pixels); }
bool Trackbar::SetSelection(int first, int last) const { return Ask(kSetSelection, Value(), first, last); }

}  // namespace ui
