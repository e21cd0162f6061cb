#pragma once
// Runs a control's handler through a copy, so that a handler that replaces itself stays alive.

#include <utility>

namespace tk {

template <typename Handler, typename... Args>
void Raise(const Handler& handler, Args&&... args)
{
    if (handler) {
        const Handler copy = handler;
        copy(std::forward<Args>(args)...);
    }
}

}  // namespace tk
