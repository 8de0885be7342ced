#pragma once

#include <QString>

namespace tarvok {

// The region (ISO 3166 code, "US") of a country as an address gives it: its name in English
// or German ("United States of America", "Österreich"), or its code ("CH", "USA"). Empty for
// a country the table does not hold. Case and surrounding blanks do not matter.
QString RegionOfAddressCountry(const QString& country);

} // namespace tarvok
