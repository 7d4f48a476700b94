#pragma once

#include <QString>

// The start-up trace: with RIVUR_STARTZEITEN=1 in the environment each step prints, on stderr,
// the milliseconds since the program was loaded and since the step before. Without it a step
// costs one check of a flag.
namespace StartZeiten {

bool an();
// Marks the end of a step of the start.
void schritt(const char* name);
// Milliseconds since the program was loaded.
double seitLaden();

}  // namespace StartZeiten
