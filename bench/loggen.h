#pragma once
// Made-up but plausible receptions for filling a large logbook.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "store/logbook.h"

namespace tav::bench {

class ReceptionMaker {
 public:
  // n receptions spread over 30 years in the order they would be logged.
  ReceptionMaker(uint64_t seed, long long n);
  Reception Make(long long i);

 private:
  struct Station {
    std::string country, call, id, language;
  };
  std::mt19937_64 rng_;
  long long n_;
  std::vector<Station> stations_;
  std::vector<double> weights_;
  std::discrete_distribution<size_t> pick_;
};

}  // namespace tav::bench
