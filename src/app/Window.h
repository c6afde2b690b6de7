#pragma once

class App;

// What every window of the program has besides its widget: the load handler that runs when the window is
// first reached, and the unload handler that runs before it is destroyed.
class Window {
public:
    virtual ~Window() = default;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
};
