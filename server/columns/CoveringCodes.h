#pragma once
// The word lists behind the reduced and conditioned bets. A word holds one
// symbol per reduced (or conditioned) row, as the digits '0', '1', '2': for a
// triple the signs 1, X, 2; for a double the row's first and second marked
// sign. Triples come first in a word, then doubles.
#include <string>
#include <vector>

namespace mg::server {

using Words = std::vector<std::string>;

// Binary words of length 3 within one symbol of {000, 111}.
Words twoColumnsForThreeDoubles();
// Four binary words of length 4: every word of length 4 is within one symbol.
Words fourColumnsForFourDoubles();
// The binary Hamming code of length 7: 16 words, every word within one symbol.
Words binaryHammingSeven();
// Five ternary words of length 3, every word within one symbol.
Words fiveColumnsForThreeTriples();
// The ternary Hamming code of length 4: 9 words, every word within one symbol.
Words ternaryHammingFour();
// The three constant ternary words of length 4: among four signs one repeats,
// so every word is within two symbols of one of them.
Words constantTriples(int length);

// Every word of `triples` ternary then `doubles` binary symbols whose number
// of variants (symbols other than '0') lies in [low, high].
Words conditionedWords(int triples, int doubles, int low, int high);

}  // namespace mg::server
