// The probe driver's hardware.
#pragma once

#include "platform/base/bytes.h"

namespace probe {

void ClaimBoard();

// Takes one step for each letter: b(ind), u(nbind), d(one), e(dge), H(igh level), L(ow level). Puts out '!' where the
// interrupt fired, 'x' where a binding was refused, else '.'.
void RunInterrupts(os::Bytes steps, os::MutableBytes outcomes);

}  // namespace probe
