// The phone editions' on-screen touch buttons for debugging. The game has
// none: every operation is empty, and the 3D layer's driver still gives it
// its step of each frame. Making the buttons and asking for the current one
// are kept with the interface; nothing calls them.
#pragma once

class CTouchManager {
public:
    void CreateDebugMenuComponents() {}
    void Update(int) {}
    void Render() const {}
    bool IsCurrentButton() const { return false; }
    void UpdateCurrentButton() {}
};
