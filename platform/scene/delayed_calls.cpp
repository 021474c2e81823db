/*
 * Keeps calls that wait for a moment of world time and runs them by operation name once it comes.
 * Component::invoke() adds entries through schedule(), and advance() hands the world's current
 * time to runDue(), which takes the due entries out, sorts them and calls each live component.
 * Entries hold their component weakly, so waiting does not keep it alive.
 */
#include "platform/scene/delayed_calls.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace engine {

void DelayedCalls::schedule(const std::shared_ptr<Component>& component, std::string operation,
                            double dueTime) {
    calls_.push_back({component, std::move(operation), dueTime, nextOrder_++});
}

std::size_t DelayedCalls::pending() const {
    // Entries of dead components can stay in the list until the next runDue(), so they are left
    // out of the count.
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) {
        auto locked = c.component.lock();
        return locked && !locked->destroyed();
    }));
}

void DelayedCalls::advance(double) {
    runDue(world_.time());
}

void DelayedCalls::runDue(double now) {
    // Allow for the float drift of summed frame steps: a call due at 3 s runs on frame 180.
    const double due = now + 1e-9;
    std::vector<Call> ready;
    const std::uint64_t horizon = nextOrder_;
    auto keep = std::partition(calls_.begin(), calls_.end(),
                               [&](const Call& c) { return !(c.due <= due && c.order < horizon); });
    // Due calls leave calls_ before any runs, because an operation may schedule another and so
    // grow that vector.
    ready.assign(std::make_move_iterator(keep), std::make_move_iterator(calls_.end()));
    calls_.erase(keep, calls_.end());
    // partition() does not keep the order, so it is restored here: the earlier due time first, and
    // for equal times the one scheduled first.
    std::sort(ready.begin(), ready.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& c : ready) {
        // Checked just before each call, as an earlier one in this pass may have destroyed the
        // component.
        auto component = c.component.lock();
        if (!component || component->destroyed()) continue;  // dropped with its component
        if (!component->call(c.operation))
            world_.handlerEnded(std::string(component->typeName()) + ".invoke",
                                "operation " + c.operation);
    }
    // Drop calls of components that went in the meantime.
    std::erase_if(calls_, [](const Call& c) {
        auto locked = c.component.lock();
        return !locked || locked->destroyed();
    });
}

}  // namespace engine
