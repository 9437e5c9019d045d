// The kinds of control. Each source file makes its own kinds and serves the calls that belong to them.
#pragma once

#include "platform/screen/call_table.h"

namespace screen {

std::unique_ptr<Node> MakeButton(const Birth& birth);
std::unique_ptr<Node> MakeEdit(const Birth& birth);
std::unique_ptr<Node> MakeChoice(const Birth& birth);
std::unique_ptr<Node> MakeRange(const Birth& birth);
std::unique_ptr<Node> MakeItemView(const Birth& birth);
std::unique_ptr<Node> MakeBar(const Birth& birth);

void ServeButtons(CallTable& calls);
void ServeEdits(CallTable& calls);
void ServeChoices(CallTable& calls);
void ServeRanges(CallTable& calls);
void ServeItemViews(CallTable& calls);
void ServeBars(CallTable& calls);

// Command bars, and holders of bands, stack at the top of a window or inside such a holder: where `bar` goes.
QRect StackedBar(const Node& holder, const Node& bar, int width);

// A flat button of a command bar, which takes no focus.
std::unique_ptr<Node> MakeTool(const Birth& birth, const QString& tip);

// The edit that lies over a label while that is edited. It has no id, and so gives no notices.
std::unique_ptr<Node> MakeLabelEditor(const Birth& birth, int limit, std::function<void()> on_unfocused);

}  // namespace screen
