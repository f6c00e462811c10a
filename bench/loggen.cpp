/*
 * Makes up radio reception records for filling a large logbook. The constructor builds a fixed set
 * of stations, each with a popularity weight. Each call to Make then draws a station, band,
 * frequency, times, mode, signal report, comments and flags from one seeded 64-bit Mersenne
 * Twister. Only the date is worked out from the index and the total count, so the dates come out
 * in logging order. The same seed and the same sequence of Make calls give the same records,
 * because every call advances the shared generator.
 */
#include "bench/loggen.h"

#include <cmath>
#include <cstdio>

namespace tav::bench {

namespace {

// Stations take their country from this list by stepping through it seven entries at a time, so
// neighbouring stations land on different countries.
const char* const kCountries[] = {
    "Afghanistan", "Albania", "Algeria", "Angola", "Argentina", "Armenia", "Australia", "Austria", "Azerbaijan",
    "Bahrain", "Bangladesh", "Belarus", "Belgium", "Benin", "Bhutan", "Bolivia", "Bosnia", "Botswana", "Brazil",
    "Bulgaria", "Burkina Faso", "Burundi", "Cambodia", "Cameroon", "Canada", "Chad", "Chile", "China", "Colombia",
    "Congo", "Costa Rica", "Croatia", "Cuba", "Cyprus", "Czech Rep.", "Denmark", "Djibouti", "Ecuador", "Egypt",
    "El Salvador", "Eritrea", "Estonia", "Ethiopia", "Fiji", "Finland", "France", "Gabon", "Gambia", "Georgia",
    "Germany", "Ghana", "Greece", "Guam", "Guatemala", "Guinea", "Guyana", "Haiti", "Honduras", "Hungary",
    "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy", "Jamaica", "Japan", "Jordan",
    "Kazakhstan", "Kenya", "Kiribati", "Korea North", "Korea South", "Kuwait", "Kyrgyzstan", "Laos", "Latvia",
    "Lebanon", "Lesotho", "Liberia", "Libya", "Lithuania", "Luxembourg", "Madagascar", "Malawi", "Malaysia",
    "Maldives", "Mali", "Malta", "Mauritania", "Mauritius", "Mexico", "Moldova", "Monaco", "Mongolia", "Morocco",
    "Mozambique", "Myanmar", "Namibia", "Nepal", "Netherlands", "New Zealand", "Nicaragua", "Niger", "Nigeria",
    "Norway", "Oman", "Pakistan", "Palau", "Panama", "Papua N.G.", "Paraguay", "Peru", "Philippines", "Poland",
    "Portugal", "Qatar", "Romania", "Russia", "Rwanda", "Sao Tome", "Saudi Arabia", "Senegal", "Serbia",
    "Seychelles", "Sierra Leone", "Singapore", "Slovakia", "Slovenia", "Solomon Isl.", "Somalia", "South Africa",
    "Spain", "Sri Lanka", "Sudan", "Suriname", "Swaziland", "Sweden", "Switzerland", "Syria", "Taiwan",
    "Tajikistan", "Tanzania", "Thailand", "Togo", "Tunisia", "Turkey", "Turkmenistan", "Uganda", "Ukraine",
    "United Kingdom", "United States", "Uruguay", "Uzbekistan", "Vanuatu", "Vatican", "Venezuela", "Vietnam",
    "Yemen", "Zambia", "Zimbabwe", "Ascension Isl.", "Bonaire", "Canary Isl.", "Azores", "Madeira", "Alaska",
    "Hawaii", "Puerto Rico", "Greenland", "Faroe Isl.", "Antarctica", "Tibet", "Xinjiang", "Sakhalin",
    "Kaliningrad", "Bougainville", "Sarawak", "Sabah", "Irian Jaya", "Andorra", "Liechtenstein", "San Marino",
    "Gibraltar", "Diego Garcia", "St. Helena", "Falkland Isl.", "Tristan", "Belize", "Barbados", "Grenada",
    "Trinidad", "St. Lucia", "Bermuda", "Bahamas", "Dominica", "Antigua", "Anguilla", "Montserrat", "Aruba",
    "Curacao", "Martinique", "Guadeloupe", "Fr. Guiana", "Reunion", "Mayotte", "Comoros", "New Caledonia",
    "Tahiti", "Samoa", "Tonga", "Tuvalu", "Nauru", "Micronesia", "Marshall Isl.", "Cook Isl.", "Niue",
    "Tokelau", "Wallis", "Pitcairn", "Norfolk Isl.", "Christmas Isl.", "Cocos Isl.", "East Timor", "Brunei",
    "Macao", "Hong Kong", "Abkhazia", "Chechnya", "Kurdistan", "Western Sahara", "Somaliland", "Transnistria",
};

const char* const kLanguages[] = {"English", "French", "Spanish", "German", "Russian", "Arabic", "Chinese",
                                  "Portuguese", "Japanese", "Hindi", "Indonesian", "Swahili", "Farsi", "Turkish",
                                  "Korean", "Vietnamese", "Italian", "Dutch", "Polish", "Esperanto", "Hausa"};
// AM appears four times so that drawing an entry at random gives AM more often than any other
// mode.
const char* const kModes[] = {"AM", "AM", "AM", "AM", "USB", "LSB", "SSB", "CW", "DRM", "FM", "RTTY"};
const char* const kPrefixes[] = {"Radio ", "Voice of ", "R. ", "Radio Intl ", "Trans World ", "Family "};
const char* const kComments[] = {"Fair signal, some fading", "Interval signal heard", "QRM from adjacent channel",
                                 "Station ID at top of hour", "News in English", "Music program, folk songs",
                                 "Very weak, ute QRM", "Good signal all through", "Parallel 9.5 MHz heard"};

// metres is the band's name in metres; low and high are its edges in kHz.
struct Band {
  int metres, low, high;
};
const Band kBands[] = {{120, 2300, 2495}, {90, 3200, 3400},    {75, 3900, 4000},    {60, 4750, 5060},
                       {49, 5900, 6200},  {41, 7200, 7600},    {31, 9400, 9900},    {25, 11600, 12100},
                       {22, 13570, 13870}, {19, 15100, 15800}, {16, 17480, 17900}, {15, 18900, 19020},
                       {13, 21450, 21850}, {11, 25670, 26100}};
// The weights line up one for one with kBands, so the 31 m band (weight 16) is drawn most often
// and 120 m, 75 m, 15 m and 11 m least often.
const double kBandWeights[] = {1, 2, 1, 4, 12, 10, 16, 14, 5, 10, 5, 1, 2, 1};

// Pads with leading spaces, for example "9400" at width 9 becomes five spaces then "9400"; a
// string already as long as width comes back unchanged.
std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Only the last two digits are kept, so the year 1994 prints as "94".
std::string TwoDigits(int v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace

// A count of zero or less is raised to 1, so the division in Make never divides by zero. Each
// station's call is two letters taken from s, then 100 + s; s = 27 gives "BB127". The weight 1 /
// (1 + s)^0.8 is 1 for station 0 and about 0.025 for station 99.
ReceptionMaker::ReceptionMaker(uint64_t seed, long long n) : rng_(seed), n_(n > 0 ? n : 1) {
  const size_t countries = std::size(kCountries);
  // A few stations per country, with a Zipf-like popularity.
  for (int s = 0; s < 600; ++s) {
    const std::string country = kCountries[(s * 7) % countries];
    Station st;
    st.country = country;
    st.call = std::string(1, static_cast<char>('A' + s % 26)) + std::string(1, static_cast<char>('A' + s / 26 % 26)) +
              std::to_string(100 + s);
    st.id = kPrefixes[s % std::size(kPrefixes)] + country;
    st.language = kLanguages[(s * 5 + s / 7) % std::size(kLanguages)];
    stations_.push_back(st);
    weights_.push_back(1.0 / std::pow(1.0 + s, 0.8));
  }
  // Built only after all weights are pushed, so every station can be drawn.
  pick_ = std::discrete_distribution<size_t>(weights_.begin(), weights_.end());
}

Reception ReceptionMaker::Make(long long i) {
  std::uniform_int_distribution<int> pct(0, 99);
  std::discrete_distribution<size_t> bandPick(std::begin(kBandWeights), std::end(kBandWeights));
  const Station& st = stations_[pick_(rng_)];
  const Band& band = kBands[bandPick(rng_)];
  // The frequency is on a 5 kHz step from the band's low edge; the 31 m band gives 9400 to 9900.
  const int khz = band.low + 5 * std::uniform_int_distribution<int>(0, (band.high - band.low) / 5)(rng_);

  // Days from 1 January 1994 over 30 years, in logging order.
  const long long day = i * (30LL * 365) / n_;
  int year = 1994 + static_cast<int>(day / 365);
  int doy = static_cast<int>(day % 365);
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (doy >= kMonthDays[month]) doy -= kMonthDays[month++];
  const int start = std::uniform_int_distribution<int>(0, 24 * 60 - 1)(rng_);
  // The end is 15 to 60 minutes after the start, in 5-minute steps, wrapping past midnight: a
  // start of 1430 plus 45 gives 35, which prints as "00:35".
  const int end = (start + 15 + 5 * std::uniform_int_distribution<int>(0, 9)(rng_)) % (24 * 60);

  Reception r;
  r.frequency = RightAligned(std::to_string(khz), 9);
  r.startTime = TwoDigits(start / 60) + ":" + TwoDigits(start % 60);
  r.endTime = TwoDigits(end / 60) + ":" + TwoDigits(end % 60);
  r.date = TwoDigits(month + 1) + "-" + TwoDigits(doy + 1) + "-" + TwoDigits(year);
  r.band = std::to_string(band.metres);
  r.mode = kModes[pct(rng_) % std::size(kModes)];
  r.country = st.country;
  // About one reception in ten logs the call as "None".
  r.call = pct(rng_) < 10 ? "None" : st.call;
  r.stationId = st.id;
  r.language = st.language;
  std::string sinpo;
  // Five digits, each from 1 to 5.
  for (int k = 0; k < 5; ++k) sinpo += static_cast<char>('1' + pct(rng_) % 5);
  r.sinpo = sinpo;
  // Most receptions carry no comment; a few carry two or three lines.
  const int lines = pct(rng_) < 75 ? 0 : (pct(rng_) < 80 ? 1 : 3);
  for (int k = 1; k <= lines; ++k) r.Comment(k) = kComments[pct(rng_) % std::size(kComments)];
  r.reportSent = pct(rng_) < 30 ? "Y" : "N";
  // A report counts as received only when one was sent, and then about 40% of the time.
  r.reportRecv = r.reportSent == "Y" && pct(rng_) < 40 ? "Y" : "N";
  // About 2% of the receptions come out tagged.
  r.tag = pct(rng_) < 2 ? "*" : " ";
  return r;
}

}  // namespace tav::bench
