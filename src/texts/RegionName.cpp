/*
 * Maps a two-letter region code to its German country name by a linear search through a fixed
 * table of 26 pairs, and returns the code unchanged when no pair matches.
 */
#include "texts/RegionName.h"

#include <array>
#include <utility>

namespace tarvok {

QString RegionName(const QString& region) {
    static constexpr std::array<std::pair<const char16_t*, const char16_t*>, 26> kNames{{
        {u"DE", u"Deutschland"},    {u"AT", u"Österreich"},  {u"CH", u"Schweiz"},
        {u"LI", u"Liechtenstein"},  {u"US", u"USA"},         {u"CA", u"Kanada"},
        {u"GB", u"Großbritannien"}, {u"IE", u"Irland"},      {u"FR", u"Frankreich"},
        {u"BE", u"Belgien"},        {u"NL", u"Niederlande"}, {u"LU", u"Luxemburg"},
        {u"IT", u"Italien"},        {u"ES", u"Spanien"},     {u"PT", u"Portugal"},
        {u"DK", u"Dänemark"},       {u"SE", u"Schweden"},    {u"NO", u"Norwegen"},
        {u"FI", u"Finnland"},       {u"PL", u"Polen"},       {u"CZ", u"Tschechien"},
        {u"HU", u"Ungarn"},         {u"HR", u"Kroatien"},    {u"GR", u"Griechenland"},
        {u"TR", u"Türkei"},         {u"AU", u"Australien"},
    }};
    for (const auto& [code, name] : kNames) {
        // The comparison is exact and case-sensitive, so "de" matches nothing and comes back as
        // "de".
        if (region == QStringView(code))
            return QString::fromUtf16(name);
    }
    return region;
}

} // namespace tarvok
