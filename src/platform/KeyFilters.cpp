/*
 * Edits character codes in place by ASCII range, so accented letters pass capitalLetter unchanged.
 */
#include "platform/KeyFilters.h"

#include "platform/KeyAdapter.h"

void capitalLetter(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
}

void digitOrBackspace(int& KeyAscii) {
    if (KeyAscii != Vk::Back && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
}
