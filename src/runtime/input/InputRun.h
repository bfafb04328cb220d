#pragma once

#include "runtime/core/Current.h"
#include "runtime/input/KeyInput.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/input/PointerInput.h"

namespace rt {

class DisplayRun;
class RunLoop;

// The input part of a run: the app object, the pointer and the keys, which deliver what the back end reports as
// updates of the loop to the display list. Input code reaches it as `InputRun::current()`.
class InputRun : public Current<InputRun> {
public:
    InputRun(RunLoop& loop, DisplayRun& display);

    NativeApplication& app() { return m_app; }
    PointerInput& pointer() { return m_pointer; }
    KeyInput& keys() { return m_keys; }

private:
    NativeApplication m_app;
    PointerInput m_pointer;
    KeyInput m_keys;
};

} // namespace rt
