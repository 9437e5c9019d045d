// The whole window toolkit. docs/screen.md is its tour; dialog.h and form.h are the places to start.
#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/display.h"
#include "platform/ui/lists.h"
#include "platform/ui/loop.h"
#include "platform/ui/menu.h"
#include "platform/ui/property_sheet.h"
