// Writes one recording of every input kind into DIR, named after the kind:
// the corpus over which another build's converter must give this build's
// bytes (scripts/output-snapshot.sh). The inputs come from this build alone,
// so what is compared is the decoding and the conversion.
//   prep_sound_corpus DIR

#include <iostream>
#include <string>

#include "tests/recording/input_kinds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: prep_sound_corpus DIR\n";
    return 2;
  }
  for (const prep_test::InputKind& kind : prep_test::InputKinds()) {
    const std::string path = std::string(argv[1]) + "/" + prep_test::FileName(kind);
    if (!prep_test::WriteTone(path, kind)) {
      std::cerr << "prep_sound_corpus: cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
