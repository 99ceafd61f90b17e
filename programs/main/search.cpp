// Searching the open Book from the main program: the frame's Book browser
// searches, from F7 or a typed character, on a page whose bar offers Search.
#include "programs/main/main.h"

namespace keda::mainprog {

void search(Main& m, int typed) {
  // Only a page that offers Search can be searched; a typed character is then
  // left to the other keys of the loop.
  if (m.bar.labels().find("|Search|") == std::string::npos) {
    if (typed != 0) m.taken = false;
    return;
  }
  browser::search(m, typed);
}

}  // namespace keda::mainprog
