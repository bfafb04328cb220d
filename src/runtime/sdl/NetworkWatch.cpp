/*
 * Turns network changes, or a bounded run of timers, into networkChanged calls on the app. One
 * path is a delivery hook that runs pump, where the monitor's signal only sets a flag and pump
 * decides when to raise; the other is a chain of one-shot timers. Both end in raise, which counts
 * the notice and posts the call. Hook and timers hold the state weakly, so neither keeps it alive.
 */
#include "runtime/sdl/NetworkWatch.h"

#include "runtime/input/NativeApplication.h"
#include "runtime/run/Runtime.h"

#include <gio/gio.h>

#include <cstring>

namespace rt {

struct NetworkWatch::State : std::enable_shared_from_this<State> {
    Runtime& runtime;
    Source source;
    GNetworkMonitor* monitor = nullptr;
    gulong handler = 0;
    bool changed = false;
    // Far enough back that the first change never waits for the quiet time.
    double lastNoticeMs = -1e300;
    int notices = 0;
    TimerQueue::Id fallbackTimer = 0;

    State(Runtime& r, Source s) : runtime(r), source(s) {}

    ~State() {
        if (monitor && handler) g_signal_handler_disconnect(monitor, handler);
        if (fallbackTimer) runtime.timers().cancel(fallbackTimer);
    }

    static void onChanged(GNetworkMonitor*, gboolean, gpointer self) { static_cast<State*>(self)->changed = true; }

    void listen() {
        if (source == Source::System) {
            monitor = g_network_monitor_get_default();
            // The base monitor is GIO's placeholder for "no monitor here": always online, never a change.
            if (monitor && std::strcmp(G_OBJECT_TYPE_NAME(monitor), "GNetworkMonitorBase") != 0)
                handler = g_signal_connect(monitor, "network-changed", G_CALLBACK(onChanged), this);
            else
                source = Source::Fallback;
        }
        // Needs a shared_ptr owner already in place, so listen runs after make_shared and not from
        // State's constructor.
        std::weak_ptr<State> weak = weak_from_this();
        if (source == Source::Fallback) {
            scheduleFallback(weak, kFallbackFirstMs);
            return;
        }
        runtime.addDeliveryHook([weak] {
            if (auto self = weak.lock()) self->pump();
        });
    }

    // Lets the monitor report what happened since the last delivery, and raises one notice for it once the quiet
    // time after the last notice has passed.
    void pump() {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        // A held change keeps its flag: after a notice at 5000 ms, one at 5400 is raised by the
        // first pump from 6000 on.
        if (!changed || runtime.clock().nowMs() - lastNoticeMs < kQuietMs) return;
        changed = false;
        lastNoticeMs = runtime.clock().nowMs();
        raise();
    }

    void scheduleFallback(std::weak_ptr<State> weak, double pauseMs) {
        fallbackTimer = runtime.timers().schedule(runtime.getTimer() + pauseMs, [weak, pauseMs] {
            auto self = weak.lock();
            if (!self) return;
            // This timer has fired, so the destructor has nothing to cancel unless another is
            // scheduled below.
            self->fallbackTimer = 0;
            self->raise();
            if (self->notices < kFallbackNotices) self->scheduleFallback(weak, 2 * pauseMs);
        });
    }

    void raise() {
        ++notices;
        Runtime& r = runtime;
        // Captures the runtime, not this state, which may be gone when the task runs.
        r.post([&r] { r.app().networkChanged(); });
    }
};

NetworkWatch::NetworkWatch(Runtime& runtime, Source source) : m_state(std::make_shared<State>(runtime, source)) {
    m_state->listen();
}

NetworkWatch::~NetworkWatch() = default;

NetworkWatch::Source NetworkWatch::source() const { return m_state->source; }

int NetworkWatch::noticesRaised() const { return m_state->notices; }

} // namespace rt
