/*
 * Keeps the frame's address, not a copy, so the frame must outlive its use through Host().
 */
#include "register/registerhost_win.h"

namespace {

RegisterHost* host = nullptr;

}  // namespace

void SetRegisterHost(RegisterHost& frame) { host = &frame; }

RegisterHost& Host() { return *host; }
