#pragma once

// How far the rest shortcut reaches on this desktop.
enum class RestShortcutState {
    // Being registered, or retried after a refusal.
    waiting,
    // Presses reach Kovani from any program.
    working,
    // Another program holds the chord, and Kovani gave up asking for it.
    taken,
    // This desktop lets no program take keys; the user binds a command in its settings instead.
    unsupported,
    // The user chose no shortcut.
    off,
};
