#pragma once

// Key-press filters shared by the boxes of every window; each changes the character code in place, 0
// swallowing the key.

// Lower-case letters become capitals.
void capitalLetter(int& KeyAscii);
// Digits and Backspace pass; every other key is swallowed.
void digitOrBackspace(int& KeyAscii);
