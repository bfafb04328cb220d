/*
 * Ties pointer and keys to one loop and display; m_app, declared first, outlives m_keys, which
 * refers to it.
 */
#include "runtime/input/InputRun.h"

namespace rt {

InputRun::InputRun(RunLoop& loop, DisplayRun& display) : m_pointer(loop, display), m_keys(loop, display, m_app) {}

} // namespace rt
