// Moves media with their objects, and derives what the sampler needs from what the scene said.
#include "texture/media.h"

void Transform_Density(Media& medium, const Transform_Pair& transform) {
    for (Pigment& pattern : medium.density) Transform_TPat(pattern, transform);
}

void Transform_Media(Array<Media>& media, const Transform_Pair& transform) {
    for (Media& medium : media) Transform_Density(medium, transform);
}

// Call this once parsing has filled the media, and again after changing absorption, scattering or
// the sampling limits, because the fields derived here do not follow by themselves.
void Post_Process_Media(Array<Media>& media) {
    for (Media& medium : media) {
        medium.extinction = medium.extinction_factor * medium.scattering + medium.absorption;
        medium.has_scattering = Rgb(medium.scattering) != BLACK;
        // Tested on the parts, not on the sum, so scattering counts even with an extinction factor
        // of 0.
        medium.has_extinction = medium.has_scattering || Rgb(medium.absorption) != BLACK;
        medium.thresholds = {medium.max_samples, medium.confidence, medium.variance};
        for (Pigment& pattern : medium.density) Prepare_Pigment(pattern);
    }
}
