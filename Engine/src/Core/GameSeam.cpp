/*
 * Builds the one shared seam on first call, whoever asks first.
 */
#include "Core/GameSeam.h"

namespace QEZ {

GameSeam& GameSeam::Installed() {
    static GameSeam seam;
    return seam;
}

}  // namespace QEZ
