/*
 * Reads and writes the player's choices through the one DataVo that the current runtime holds, so
 * all these static calls share state within a run and need a runtime to be current.
 */
#include "webgame/DataVo.h"

#include "runtime/run/Runtime.h"

namespace game {

DataVo& DataVo::current() { return rt::Runtime::current()->singleton<DataVo>(); }

int DataVo::petNo() { return current().m_petNo; }

void DataVo::setPetNo(int petNo) { current().m_petNo = petNo; }

int DataVo::taste() { return current().m_taste; }

void DataVo::setTaste(int taste) { current().m_taste = taste; }

const std::map<std::string, PosVo>& DataVo::posData() { return current().m_posData; }

void DataVo::setPosData(const std::string& name, PosVo pos) { current().m_posData[name] = std::move(pos); }

void DataVo::clearPosData() { current().m_posData.clear(); }

} // namespace game
