/*
 * Turns the free-text country of a contact's address into a two-letter region code. The text is
 * matched without regard to case or extra spaces, against each region's code and a fixed list of
 * English and German names and three-letter codes. Empty or unknown text gives an empty string.
 */
#include "core/contacts/AddressCountry.h"

#include <QStringList>

#include <array>

namespace tarvok {

namespace {

// One region code and every spelling that selects it.
struct CountryNames {
    const char16_t* region;
    std::initializer_list<const char16_t*> names; // lower case
};

// The countries whose numbers a German-speaking user's contacts most often hold. A country
// missing here only means its cards' national numbers are read as the own country's.
const std::array<CountryNames, 26> kCountries{{
    {u"DE", {u"deutschland", u"germany", u"deu", u"bundesrepublik deutschland"}},
    {u"AT", {u"österreich", u"austria", u"aut"}},
    {u"CH", {u"schweiz", u"switzerland", u"che", u"suisse", u"svizzera"}},
    {u"LI", {u"liechtenstein", u"lie"}},
    {u"US",
     {u"usa", u"u.s.a.", u"united states", u"united states of america", u"vereinigte staaten",
      u"vereinigte staaten von amerika"}},
    {u"CA", {u"canada", u"kanada", u"can"}},
    {u"GB",
     {u"united kingdom", u"great britain", u"großbritannien", u"vereinigtes königreich", u"uk",
      u"gbr", u"england"}},
    {u"IE", {u"ireland", u"irland", u"irl"}},
    {u"FR", {u"france", u"frankreich", u"fra"}},
    {u"BE", {u"belgium", u"belgien", u"bel"}},
    {u"NL", {u"netherlands", u"the netherlands", u"niederlande", u"holland", u"nld"}},
    {u"LU", {u"luxembourg", u"luxemburg", u"lux"}},
    {u"IT", {u"italy", u"italien", u"ita"}},
    {u"ES", {u"spain", u"spanien", u"esp"}},
    {u"PT", {u"portugal", u"prt"}},
    {u"DK", {u"denmark", u"dänemark", u"dnk"}},
    {u"SE", {u"sweden", u"schweden", u"swe"}},
    {u"NO", {u"norway", u"norwegen", u"nor"}},
    {u"FI", {u"finland", u"finnland", u"fin"}},
    {u"PL", {u"poland", u"polen", u"pol"}},
    {u"CZ", {u"czech republic", u"czechia", u"tschechien", u"tschechische republik", u"cze"}},
    {u"HU", {u"hungary", u"ungarn", u"hun"}},
    {u"HR", {u"croatia", u"kroatien", u"hrv"}},
    {u"GR", {u"greece", u"griechenland", u"grc"}},
    {u"TR", {u"turkey", u"türkei", u"türkiye", u"tur"}},
    {u"AU", {u"australia", u"australien", u"aus"}},
}};

} // namespace

QString RegionOfAddressCountry(const QString& country) {
    // simplified() trims the text and collapses inner runs of whitespace, so "  United   States "
    // becomes "united states" and matches US.
    const QString wanted = country.simplified().toLower();
    if (wanted.isEmpty())
        return {};
    for (const CountryNames& entry : kCountries) {
        const QString region = QString::fromUtf16(entry.region);
        // The code itself also matches in any case, so "gb" gives "GB" even though only "uk" and
        // the other names are listed.
        if (wanted == region.toLower())
            return region;
        for (const char16_t* name : entry.names) {
            // Matches are exact whole strings, and the first entry in table order wins. A partial
            // name such as "united" matches nothing and yields the empty result.
            if (wanted == QStringView(name))
                return region;
        }
    }
    return {};
}

} // namespace tarvok
