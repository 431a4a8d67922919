// The browser build has no threads: the jobs left are painted here, one after another.
#include "content/art/picture_jobs.h"

namespace game::art {

void PicturePainter::PaintRest() {
    while (PaintNext()) {
    }
}

}  // namespace game::art
