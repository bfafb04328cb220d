#pragma once

namespace rt {

// Makes the last instance of T made that is still alive reachable as T::current(). The parts of a run (its loop,
// its event, display and input parts, the run itself) are made and destroyed together, so each layer reaches the
// part it needs from code that has no handle on the run. An instance stays current until its destruction ends.
template <class T> class Current {
public:
    // The cast waits for a caller: while T is being made, `this` is not a T yet.
    static T* current() { return static_cast<T*>(s_current); }

    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

protected:
    Current() : m_previous(s_current) { s_current = this; }
    ~Current() { s_current = m_previous; }

private:
    Current* m_previous;
    static inline Current* s_current = nullptr;
};

} // namespace rt
