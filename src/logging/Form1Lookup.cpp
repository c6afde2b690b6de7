// Country lookup, heading and distance.
#include "logging/Form1.h"

void Form1::CountryLookup() {}
void Form1::HDCalc(float&, float&) {}
