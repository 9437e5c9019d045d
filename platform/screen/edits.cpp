/*
 * Text boxes over Qt's line and plain text widgets, with positions counted as the program sees the
 * text. A common base handles keys, shortcuts, the limit, the read-only state and the notices, and
 * two subclasses turn text and positions into those of their widget. Typed characters, Enter and
 * pasted text are filtered and cut to the limit before they replace the selection, while a
 * program's own calls go to the widget without that filter. The notices of a change come from this
 * code, not from Qt's signals.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <climits>

#include "platform/screen/controls.h"

namespace screen {
namespace {

using Span = ui::Edit::Span;

// Pairs go first: "a\r\nb\rc" becomes "a\nb\nc", while the other order would make two line ends of
// the pair.
QString WithShortLineEnds(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

// Qt moves the caret and deletes. Whatever enters the text passes through Insert, where the limits are kept.
class Edit : public Node {
 public:
  void SetText(const QString& text) override {
    Store(text);
    Changed();
  }

  // Zero or less lifts the limit. A text that is already longer stays as it is, and Insert then
  // finds no room unless enough of it is selected.
  void SetLimit(int characters) { limit_ = characters > 0 ? characters : INT_MAX; }

  void SetReadOnly(bool read_only) {
    read_only_ = read_only;
    widget().setProperty("readOnly", read_only);
    ShowBackground();
  }

  void SetColors(QColor text, QColor background) override {
    if (background.isValid()) background_ = background;
    Node::SetColors(text, background);
  }

  virtual Span Selection() const = 0;

  // Both ends are clamped to the length that Text() gives: in a text of 5 characters, {2, 9}
  // selects {2, 5}.
  void Select(Span span) {
    const int length = static_cast<int>(Text().size());
    SelectWithin({std::clamp(span.start, 0, length), std::clamp(span.end, 0, length)});
  }

  // Checks neither the limit nor the read-only state. Insert and the cut shortcut do that before
  // they call it, and a call from the program goes straight in.
  void ReplaceSelection(const QString& text) {
    Replace(text);
    Changed();
  }

  bool TakesFocus() const override { return true; }

  // The result tells whether the key was used; a refused key is offered to the parent by
  // Keyboard::DoDefault. So Enter in a dialog, or in a box of one line, travels on.
  bool Key(const ui::KeyEvent& event) override {
    using enum ui::Key;
    if (event.modifiers == ui::Modifiers{.control = true} && Shortcut(static_cast<char>(event.key))) return true;
    if (event.character >= ' ') {
      Insert(QChar(event.character));
    } else if (event.key == kEnter && Has(ui::kMultiLine) && !TopLevel().IsDialog()) {
      Insert("\r\n");
    } else if (IsEditingKey(event.key)) {
      // Comparing the text before and after keeps quiet about keys that change nothing, such as an
      // arrow, or Backspace at the start.
      const QString before = Text();
      SendKeyToWidget(event);
      if (Text() != before) Changed();
    } else {
      return false;
    }
    return true;
  }

 protected:
  using Node::Node;

  virtual void Store(const QString& text) = 0;
  virtual void SelectWithin(Span span) = 0;
  virtual void Replace(const QString& text) = 0;

  Qt::Alignment Alignment() const {
    return Has(ui::kCentred) ? Qt::AlignHCenter : Has(ui::kRightAligned) ? Qt::AlignRight : Qt::AlignLeft;
  }

 private:
  bool IsEditingKey(ui::Key key) const {
    using enum ui::Key;
    if (key == kUp || key == kDown || key == kPageUp || key == kPageDown) return Has(ui::kMultiLine);
    return key == kLeft || key == kRight || key == kHome || key == kEnd || key == kBackspace || key == kDelete;
  }

  // The span and Text() count in the same units, so mid() cuts exactly the selected part. In a
  // read-only box, X copies but removes nothing. Without a selection, or in a password box, C and
  // X are refused.
  bool Shortcut(char letter) {
    const Span selected = Selection();
    if (letter == 'A') {
      Select({0, ui::Edit::kEnd});
    } else if (letter == 'V') {
      Insert(desktop_.clipboard.value_or(""));
    } else if ((letter == 'C' || letter == 'X') && selected.start != selected.end && !Has(ui::kPassword)) {
      desktop_.clipboard = Text().mid(selected.start, selected.end - selected.start);
      if (letter == 'X' && !read_only_) ReplaceSelection({});
    } else {
      return false;
    }
    return true;
  }

  void Insert(QString text) {
    const auto is_line_end = [](QChar c) { return c == '\r' || c == '\n'; };
    if (!Has(ui::kMultiLine)) text.truncate(std::find_if(text.cbegin(), text.cend(), is_line_end) - text.cbegin());
    if (Has(ui::kDigitsOnly)) text.removeIf([](QChar c) { return c < '0' || c > '9'; });
    // A line end counts as two characters however it comes, and goes in whole or not at all.
    text = WithShortLineEnds(text).replace("\n", "\r\n");
    const Span selected = Selection();
    // What is about to be replaced makes room: with a limit of 10, a text of 8 and 3 selected, 10
    // - (8 - 3) = 5 characters may enter. A negative result truncates to nothing.
    text.truncate(limit_ - (Text().size() - (selected.end - selected.start)));
    // The cut may fall inside a pair: with room for 3, "ab\r\n" becomes "ab\r" and then "ab".
    if (text.endsWith('\r')) text.chop(1);
    // If the filters leave nothing, the selection stays too, as when letters are pasted into a box
    // for digits.
    if (!read_only_ && !text.isEmpty()) ReplaceSelection(text);
  }

  void Changed() {
    Notify({.type = ui::Notice::kChanging});
    Notify({.type = ui::Notice::kChanged});
  }

  void ShowBackground() {
    // The base version is called so that a default colour is not remembered in background_;
    // otherwise it would no longer follow the read-only state.
    Node::SetColors({}, background_.isValid() ? background_ : ToQt(read_only_ ? ui::kFaceColor : ui::kWhite));
  }

  void Detail(Element& element) const override {
    element.read_only = read_only_;
    if (Has(ui::kPassword)) element.text.assign(Text().size(), '*');
  }

  qsizetype limit_ = INT_MAX;
  bool read_only_ = false;
  QColor background_;
};

class LineEdit : public Edit {
 public:
  explicit LineEdit(const Birth& birth) : Edit(birth, new QLineEdit) {
    edit().setFrame(!Has(ui::kBorderless));
    edit().setAlignment(Alignment() | Qt::AlignVCenter);
    if (Has(ui::kPassword)) edit().setEchoMode(QLineEdit::Password);
    LineEdit::Store(Node::Text());
  }

  QString Text() const override { return edit().text(); }

  Span Selection() const override {
    if (edit().hasSelectedText()) return {edit().selectionStart(), edit().selectionEnd()};
    return {edit().cursorPosition(), edit().cursorPosition()};
  }

  void EnteredByKey() override { edit().selectAll(); }

 private:
  QLineEdit& edit() const { return static_cast<QLineEdit&>(widget()); }

  void Store(const QString& text) override {
    edit().setText(text);
    // A text that is too long shows its start, unless the user is at work on it.
    if (!desktop_.HasFocus(*this)) edit().setCursorPosition(0);
  }

  void SelectWithin(Span span) override {
    // Moving the caret drops the old selection, so an empty span needs no more than this.
    edit().setCursorPosition(span.end);
    if (span.start != span.end) edit().setSelection(span.start, span.end - span.start);
  }

  void Replace(const QString& text) override { edit().insert(text); }
};

// Qt's line end is one character, and the terminal's two.
class MultiLineEdit : public Edit {
 public:
  explicit MultiLineEdit(const Birth& birth) : Edit(birth, new QPlainTextEdit) {
    if (Has(ui::kBorderless)) edit().setFrameShape(QFrame::NoFrame);
    edit().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit().setUndoRedoEnabled(false);
    edit().document()->setDocumentMargin(1);
    QTextOption option(Alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit().document()->setDefaultTextOption(option);
    MultiLineEdit::Store(Node::Text());
  }

  QString Text() const override { return Plain().replace("\n", "\r\n"); }

  Span Selection() const override {
    // Adds one for each line end to the left: in "ab\ncd" Qt's position 3, before the c, becomes
    // 4, its place in "ab\r\ncd".
    const auto outside = [plain = Plain()](int position) {
      return position + static_cast<int>(plain.left(position).count('\n'));
    };
    return {outside(edit().textCursor().selectionStart()), outside(edit().textCursor().selectionEnd())};
  }

 private:
  QPlainTextEdit& edit() const { return static_cast<QPlainTextEdit&>(widget()); }
  // The raw text keeps characters such as the non-breaking space, which toPlainText() would turn
  // into plain spaces.
  QString Plain() const { return edit().document()->toRawText().replace(QChar::ParagraphSeparator, '\n'); }

  void Store(const QString& text) override {
    edit().setPlainText(WithShortLineEnds(text));
    if (desktop_.HasFocus(*this)) edit().moveCursor(QTextCursor::End);
  }

  void SelectWithin(Span span) override {
    // The reverse of the mapping in Selection(): 4 in "ab\r\ncd" becomes 3. A position between the
    // two characters of a line end, here 3, becomes 2 and so lies before the line end.
    const auto inside = [text = Text()](int position) {
      return position - static_cast<int>(text.left(position).count('\r'));
    };
    QTextCursor cursor(edit().document());
    cursor.setPosition(inside(span.start));
    cursor.setPosition(inside(span.end), QTextCursor::KeepAnchor);
    edit().setTextCursor(cursor);
    edit().ensureCursorVisible();
  }

  void Replace(const QString& text) override {
    edit().insertPlainText(WithShortLineEnds(text));
    edit().ensureCursorVisible();
  }
};

// The editor that an ItemView lays over a label. Losing the focus calls back to the view, which
// must not destroy the editor there, since the call comes from the editor's own method.
class LabelEditor : public LineEdit {
 public:
  LabelEditor(const Birth& birth, std::function<void()> on_unfocused)
      : LineEdit(birth), on_unfocused_(std::move(on_unfocused)) {}

  void FocusChanged(bool focused) override {
    if (!focused) on_unfocused_();
  }

 private:
  std::function<void()> on_unfocused_;
};

}  // namespace

std::unique_ptr<Node> MakeEdit(const Birth& birth) {
  std::unique_ptr<Edit> edit;
  if (birth.spec.style & ui::kMultiLine) {
    edit = std::make_unique<MultiLineEdit>(birth);
  } else {
    edit = std::make_unique<LineEdit>(birth);
  }
  // Called even when the style is absent, because this is also what gives a new box its default
  // background.
  edit->SetReadOnly(edit->Has(ui::kReadOnly));
  return edit;
}

std::unique_ptr<Node> MakeLabelEditor(const Birth& birth, int limit, std::function<void()> on_unfocused) {
  auto editor = std::make_unique<LabelEditor>(birth, std::move(on_unfocused));
  editor->SetLimit(limit);
  return editor;
}

void ServeEdits(CallTable& calls) {
  calls.Forward(protocol::kSetLimit, &Edit::SetLimit);
  calls.Forward(protocol::kSetReadOnly, &Edit::SetReadOnly);
  calls.Forward(protocol::kTextSelection, &Edit::Selection);
  calls.Forward(protocol::kSelectText, &Edit::Select);
  calls.Forward(protocol::kReplaceSelection, &Edit::ReplaceSelection);
}

}  // namespace screen
