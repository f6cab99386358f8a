#pragma once

class QWindow;

// Asks for the keyboard for a shown window. An unmanaged X11 window sets the input focus itself,
// dated at the server's current time: the time of the last event Qt saw can lie before the last
// focus change (the window manager focusing another window, even one of Kovani's own), and the
// server ignores a request dated before that.
void requestKeyboard(QWindow* window);

// Lets Qt know that its X11 window lost the keyboard to a surface of this program's own Wayland
// connection, where it could go on counting that window focused: Qt Quick focuses items only in
// the window Qt counts as focused, or in any while none is.
void releaseX11Keyboard();
