// The browser build has no threads: the jobs left are painted here one after another, each
// added as soon as it is painted.
#include "content/art/picture_jobs.h"

namespace game::art {

void PicturePainter::PaintAndRegisterRest(engine::SpriteStore& store) {
    while (PaintNext()) RegisterPainted(store);
}

}  // namespace game::art
