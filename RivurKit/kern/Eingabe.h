#pragma once

#include <QString>

// Checks of typed sign-in input.
namespace Eingabe {

// Only the characters that are numbers, in their order, at most the first six.
QString code(const QString& aus);

// After trimming white space and line breaks: an "@" that is not the first character, a part
// after the first "@" that contains "." and neither begins nor ends with ".", and no blank.
bool istEmail(const QString& text);

}  // namespace Eingabe
