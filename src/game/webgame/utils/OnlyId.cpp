/*
 * Counts in a singleton held by the current run, so each run has its own sequence.
 */
#include "webgame/utils/OnlyId.h"

#include "runtime/run/Runtime.h"

namespace game {

OnlyId& OnlyId::current() { return rt::Runtime::current()->singleton<OnlyId>(); }

int OnlyId::getOnlyId() { return ++current().m_count; }

void OnlyId::reset() { current().m_count = 0; }

} // namespace game
