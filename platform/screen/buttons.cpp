#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/screen/controls.h"

namespace screen {
namespace {

class Checkable {
 public:
  virtual bool IsChecked() const = 0;
  virtual void SetChecked(bool checked) = 0;

 protected:
  ~Checkable() = default;
};

bool Presses(const ui::KeyEvent& event, bool is_push_button) {
  return event.key == ui::Key::kSpace || (event.key == ui::Key::kEnter && is_push_button);
}

QAbstractButton* NewButton(ui::Kind kind) {
  if (kind == ui::kCheckBox) return new QCheckBox;
  if (kind == ui::kRadio) return new QRadioButton;
  return new QPushButton;
}

class Button : public Node, public Checkable {
 public:
  explicit Button(const Birth& birth) : Node(birth, NewButton(birth.spec.kind)) {
    button().setAutoExclusive(false);
    if (kind() == ui::kButton) static_cast<QPushButton&>(button()).setDefault(Has(ui::kDefault));
    QObject::connect(&button(), &QAbstractButton::clicked, [this] { Click(); });
    QObject::connect(&button(), &QAbstractButton::pressed, [this] { ShowIcon(); });
    QObject::connect(&button(), &QAbstractButton::released, [this] { ShowIcon(); });
    ShowText(Node::Text());
  }

  void SetText(const QString& text) override {
    Node::SetText(text);
    ShowText(text);
  }

  void SetIcon(const QImage& icon, const QImage& pressed) override {
    icon_ = icon;
    pressed_icon_ = pressed.isNull() ? icon : pressed;
    ShowIcon();
  }

  bool IsChecked() const override { return checked_; }

  void SetChecked(bool checked) override {
    if (checked && kind() == ui::kRadio) ClearGroup();
    checked_ = checked;
    button().setCheckable(checked || kind() != ui::kButton);
    button().setChecked(checked);
    ShowIcon();
  }

  bool TakesFocus() const override { return true; }

  bool Key(const ui::KeyEvent& event) override {
    if (!Presses(event, kind() == ui::kButton)) return false;
    Click();
    return true;
  }

 protected:
  QAbstractButton& button() const { return static_cast<QAbstractButton&>(widget()); }

  void Detail(Element& element) const override {
    constexpr int kIndicatorWidth = 17;
    constexpr int kFrameWidth = 4;
    const QSize text = TextBlock(Text(), widget().font()).size();
    const QSize room = widget().size() - QSize(kind() == ui::kButton ? kFrameWidth : kIndicatorWidth, 0);
    element.clipped |= !Text().isEmpty() && !Bounds().isEmpty() && text.boundedTo(room) != text;
    element.checked = checked_;
    element.is_default = Has(ui::kDefault);
  }

  void SizeChanged() override { ShowIcon(); }
  void ShowText(QString text) const { button().setText(text.replace("&", "&&").remove('\r')); }

 private:
  void ShowIcon() const {
    constexpr int kFrame = 4;
    if (icon_.isNull() && button().icon().isNull()) return;
    const int side = Bounds().height() - kFrame < 2 * kIconSide ? kIconSide : 2 * kIconSide;
    const QImage fitted = FitIcon(button().isDown() || checked_ ? pressed_icon_ : icon_, {side, side});
    button().setIconSize(fitted.size());
    button().setIcon(QPixmap::fromImage(fitted));
  }

  void Click() {
    SetChecked(kind() == ui::kButton ? checked_ : kind() == ui::kRadio || !checked_);
    Command(id());
  }

  void ClearGroup() const {
    const auto& rows = parent()->children();
    const auto is_radio = [](const auto& row) { return row->kind() == ui::kRadio; };
    auto row = std::ranges::find(rows, this, &std::unique_ptr<Node>::get);
    while (row != rows.begin() && !(*row)->Has(ui::kNewGroup) && is_radio(*(row - 1))) --row;
    do {
      static_cast<Button&>(**row).SetChecked(false);
    } while (++row != rows.end() && is_radio(*row) && !(*row)->Has(ui::kNewGroup));
  }

  bool checked_ = false;
  QImage icon_;
  QImage pressed_icon_;
};

class Tool : public Button {
 public:
  Tool(const Birth& birth, const QString& tip) : Button(birth), tip_(tip) {
    static_cast<QPushButton&>(button()).setFlat(Text().isEmpty());
  }

  void SetText(const QString& text) override {
    Node::SetText(text);
    parent()->ArrangeChildren();
    FitText();
  }

  bool TakesFocus() const override { return false; }

  // Shows the tip, until the next tap, instead of giving the command.
  void Hold(QPoint) override {
    if (tip_.isEmpty()) return;
    AbandonPress();
    button().setDown(false);
    desktop_.menus().Open(
        {.menu = {{.text = FromQt(tip_)}}, .beside = ClientOnScreen(), .source = this, .done = [](int) {}});
  }

 private:
  void FitText() const {
    constexpr int kBesideText = kIconSide + 12;
    ShowText(Text().isEmpty() ? Text() : Shortened(Text(), widget().font(), Bounds().width() - kBesideText));
  }

  void SizeChanged() override {
    Button::SizeChanged();
    FitText();
  }

  void Detail(Element& element) const override {
    element.checked = IsChecked();
    if (element.text.empty()) element.text = tip_.toStdString();
  }

  QString tip_;
};

class OwnerDrawnButton : public PaintedNode, public Checkable {
 public:
  explicit OwnerDrawnButton(const Birth& birth) : PaintedNode(birth) {}

  void SetText(const QString& text) override {
    Node::SetText(text);
    Invalidate({}, true);
  }

  bool IsChecked() const override { return checked_; }
  void SetChecked(bool checked) override { Change(checked_, checked); }

  // Its window also hears of the stylus, so that it can let the user drag.
  void Stylus(Touch touch, QPoint at) override {
    Tell(ui::StylusEvent{touch, FromQt(ToScreen(at) - Window().ClientOnScreen().topLeft())});
    const bool inside = Area().contains(at);
    if (touch == Touch::kUp && inside) Command(id());
    Change(held_, inside && touch != Touch::kUp);
  }

  bool TakesFocus() const override { return parent()->Window().IsDialog(); }

  void FocusChanged(bool focused) override {
    Node::FocusChanged(focused);
    Invalidate({}, true);
  }

  bool Key(const ui::KeyEvent& event) override {
    if (!Presses(event, true)) return false;
    Command(id());
    return true;
  }

 private:
  void Change(bool& state, bool value) {
    if (std::exchange(state, value) != value) Invalidate({}, true);
  }

  void Paint(QPainter&) const override {}

  std::optional<protocol::Event::Body> PaintRequest(QRect) const override {
    const ui::ButtonState state{held_ || checked_, desktop_.HasFocus(*this), IsEnabled()};
    return protocol::PaintButton{ref(), id(), FromQt(Area().size()), state};
  }

  void Detail(Element& element) const override { element.checked = checked_; }

  bool checked_ = false;
  bool held_ = false;
};

}  // namespace

std::unique_ptr<Node> MakeButton(const Birth& birth) {
  if (birth.spec.kind == ui::kOwnerDrawn) return std::make_unique<OwnerDrawnButton>(birth);
  return std::make_unique<Button>(birth);
}

std::unique_ptr<Node> MakeTool(const Birth& birth, const QString& tip) { return std::make_unique<Tool>(birth, tip); }

void ServeButtons(CallTable& calls) {
  calls.Forward(protocol::kIsChecked, &Checkable::IsChecked);
  calls.Forward(protocol::kSetChecked, &Checkable::SetChecked);
}

}  // namespace screen
