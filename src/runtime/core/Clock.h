#pragma once

namespace rt {

// The runtime's source of time in milliseconds. The runtime never reads the wall clock itself.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

// A clock that moves only when told; tests and the headless runner use it.
class VirtualClock : public Clock {
public:
    double nowMs() const override { return m_now; }
    void setNow(double ms) { m_now = ms; }
    void advance(double ms) { m_now += ms; }

private:
    double m_now = 0;
};

// The real monotonic clock, from the moment it is made.
class RealClock : public Clock {
public:
    RealClock();
    double nowMs() const override;

private:
    double m_origin;
};

} // namespace rt
