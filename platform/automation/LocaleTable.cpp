// The locales SetLocale knows, with the Windows regional defaults of each:
// the regions the framing fabricators who run these scripts work in.
#include "VariantLocale.h"

#include "VString.h"

namespace automation {

namespace {

constexpr std::array<std::u16string_view, 12> kEnglishMonths = {u"January",   u"February", u"March",    u"April",
                                                                u"May",       u"June",     u"July",     u"August",
                                                                u"September", u"October",  u"November", u"December"};
constexpr std::array<std::u16string_view, 12> kEnglishMonthsShort = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                                     u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr std::array<std::u16string_view, 7> kEnglishDays = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                             u"Thursday", u"Friday", u"Saturday"};
constexpr std::array<std::u16string_view, 7> kEnglishDaysShort = {u"Sun", u"Mon", u"Tue", u"Wed",
                                                                  u"Thu", u"Fri", u"Sat"};

#define ENGLISH_NAMES kEnglishMonths, kEnglishMonthsShort, kEnglishDays, kEnglishDaysShort

constexpr LocaleInfo kLocales[] = {
    {1033, u"en-us", u'.', u',', u"$", 0, 0, u"M/d/yyyy", u"dddd, MMMM d, yyyy", u"h:mm:ss tt", u"AM", u"PM",
     ENGLISH_NAMES, 1},
    {2057, u"en-gb", u'.', u',', u"\u00A3", 0, 1, u"dd/MM/yyyy", u"dd MMMM yyyy", u"HH:mm:ss", u"AM", u"PM",
     ENGLISH_NAMES, 2},
    {3081, u"en-au", u'.', u',', u"$", 0, 1, u"d/MM/yyyy", u"dddd, d MMMM yyyy", u"h:mm:ss tt", u"AM", u"PM",
     ENGLISH_NAMES, 2},
    {5129, u"en-nz", u'.', u',', u"$", 0, 1, u"d/MM/yyyy", u"dddd, d MMMM yyyy", u"h:mm:ss tt", u"a.m.", u"p.m.",
     ENGLISH_NAMES, 2},
    {4105, u"en-ca", u'.', u',', u"$", 0, 1, u"yyyy-MM-dd", u"MMMM d, yyyy", u"h:mm:ss tt", u"a.m.", u"p.m.",
     ENGLISH_NAMES, 1},
    {1031,
     u"de-de",
     u',',
     u'.',
     u"\u20AC",
     3,
     8,
     u"dd.MM.yyyy",
     u"dddd, d. MMMM yyyy",
     u"HH:mm:ss",
     u"",
     u"",
     {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September", u"Oktober",
      u"November", u"Dezember"},
     {u"Jan", u"Feb", u"M\u00E4r", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"},
     {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
     {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"},
     2},
    {1036,
     u"fr-fr",
     u',',
     u'\u00A0',
     u"\u20AC",
     3,
     8,
     u"dd/MM/yyyy",
     u"dddd d MMMM yyyy",
     u"HH:mm:ss",
     u"",
     u"",
     {u"janvier", u"f\u00E9vrier", u"mars", u"avril", u"mai", u"juin", u"juillet", u"ao\u00FBt", u"septembre",
      u"octobre", u"novembre", u"d\u00E9cembre"},
     {u"janv.", u"f\u00E9vr.", u"mars", u"avr.", u"mai", u"juin", u"juil.", u"ao\u00FBt", u"sept.", u"oct.", u"nov.",
      u"d\u00E9c."},
     {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"},
     {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."},
     2},
    {1043,
     u"nl-nl",
     u',',
     u'.',
     u"\u20AC",
     2,
     12,
     u"d-M-yyyy",
     u"dddd d MMMM yyyy",
     u"HH:mm:ss",
     u"",
     u"",
     {u"januari", u"februari", u"maart", u"april", u"mei", u"juni", u"juli", u"augustus", u"september", u"oktober",
      u"november", u"december"},
     {u"jan", u"feb", u"mrt", u"apr", u"mei", u"jun", u"jul", u"aug", u"sep", u"okt", u"nov", u"dec"},
     {u"zondag", u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"},
     {u"zo", u"ma", u"di", u"wo", u"do", u"vr", u"za"},
     2},
    {3082,
     u"es-es",
     u',',
     u'.',
     u"\u20AC",
     3,
     8,
     u"dd/MM/yyyy",
     u"dddd, d' de 'MMMM' de 'yyyy",
     u"H:mm:ss",
     u"",
     u"",
     {u"enero", u"febrero", u"marzo", u"abril", u"mayo", u"junio", u"julio", u"agosto", u"septiembre", u"octubre",
      u"noviembre", u"diciembre"},
     {u"ene.", u"feb.", u"mar.", u"abr.", u"may.", u"jun.", u"jul.", u"ago.", u"sep.", u"oct.", u"nov.", u"dic."},
     {u"domingo", u"lunes", u"martes", u"mi\u00E9rcoles", u"jueves", u"viernes", u"s\u00E1bado"},
     {u"dom.", u"lun.", u"mar.", u"mi\u00E9.", u"jue.", u"vie.", u"s\u00E1b."},
     2},
    {1040,
     u"it-it",
     u',',
     u'.',
     u"\u20AC",
     2,
     9,
     u"dd/MM/yyyy",
     u"dddd d MMMM yyyy",
     u"HH:mm:ss",
     u"",
     u"",
     {u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno", u"luglio", u"agosto", u"settembre",
      u"ottobre", u"novembre", u"dicembre"},
     {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu", u"lug", u"ago", u"set", u"ott", u"nov", u"dic"},
     {u"domenica", u"luned\u00EC", u"marted\u00EC", u"mercoled\u00EC", u"gioved\u00EC", u"venerd\u00EC", u"sabato"},
     {u"dom", u"lun", u"mar", u"mer", u"gio", u"ven", u"sab"},
     2},
};

#undef ENGLISH_NAMES

}  // namespace

const LocaleInfo& usEnglish() { return kLocales[0]; }

const LocaleInfo* findLocale(int32_t lcid) {
  for (const LocaleInfo& l : kLocales) {
    if (l.lcid == lcid) return &l;
  }
  return nullptr;
}

const LocaleInfo* findLocale(std::u16string_view tag) {
  for (const LocaleInfo& l : kLocales) {
    if (equalsNoCase(l.tag, tag)) return &l;
  }
  return nullptr;
}

}  // namespace automation
