#pragma once
// Lifetime of the loaded models, driven by kit::Shutdown.
namespace kit::model::internal {

void ReleaseAll();

}  // namespace kit::model::internal
