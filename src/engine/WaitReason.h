#pragma once

#include <array>
#include <cstddef>

// What an automatic rest that falls due may wait for.
enum class WaitReason { call, screenSharing, fullScreen };

inline constexpr std::array<WaitReason, 3> allWaitReasons{
    WaitReason::call, WaitReason::screenSharing, WaitReason::fullScreen};

constexpr std::size_t waitIndex(WaitReason reason)
{
    return static_cast<std::size_t>(reason);
}
