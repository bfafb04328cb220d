#pragma once

#include "privacy/QuilEf.h"

namespace game {

// What the age inputs (the age pickers and the year wheel) hand over to the popup's commands: yearUser, the entry
// or year the input holds (also writable), userAge, the age it gives (read only), and ageAdult (write only), the
// adult age the description sets. How the age follows from yearUser, and what a new adult age does, is the kind's.
class QuilAgeInput : public QuilEf {
public:
    static constexpr int DEFAULT_AGE_ADULT = 18;

    // The input's entry or year; -1 before the input first sets it.
    int yearUser() const { return m_yearUser; }
    void setYearUser(int year) { m_yearUser = year; }
    // The age the input gives.
    virtual int userAge() const = 0;
    int ageAdult() const { return m_ageAdult; }
    virtual void setAgeAdult(int age) { m_ageAdult = age; }

    // Adds yearUser, userAge (read only) and ageAdult (write only).
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;

private:
    int m_yearUser = -1;
    int m_ageAdult = DEFAULT_AGE_ADULT;
};

} // namespace game
