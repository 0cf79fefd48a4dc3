#pragma once
// The input service's hooks for kit::Start, kit::Shutdown and the message pump.
union SDL_Event;

namespace kit::input::internal {

void Start();
void Stop();  // closes the joypad, ends a script, forgets every state
// Called by the pump before it reads the frame's events: the wheel counts from here, and an
// active script plays its next queued frame and delivers its wheel and typing.
void BeginFrame();
void HandleEvent(const SDL_Event& event);

}  // namespace kit::input::internal
