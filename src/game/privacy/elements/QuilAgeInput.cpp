/*
 * Maps property names to the age fields and passes names it does not handle on to QuilEf.
 */
#include "privacy/elements/QuilAgeInput.h"

namespace game {

std::optional<rt::Value> QuilAgeInput::getProperty(const std::string& name) const {
    if (name == "yearUser") return rt::Value(yearUser());
    if (name == "userAge") return rt::Value(userAge());
    // Write only: the empty result ends the lookup before QuilEf is asked.
    if (name == "ageAdult") return std::nullopt;
    return QuilEf::getProperty(name);
}

bool QuilAgeInput::setProperty(const std::string& name, const rt::Value& value) {
    // userAge has no branch here, so a write to it falls through to QuilEf.
    if (name == "yearUser")
        setYearUser(value.toInt32());
    else if (name == "ageAdult")
        setAgeAdult(value.toInt32());
    else
        return QuilEf::setProperty(name, value);
    return true;
}

} // namespace game
