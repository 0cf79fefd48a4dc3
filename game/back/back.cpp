// The shared background: creation by stage number. (The stage classes come in their own files.)
#include "game/back/back.h"

#include <new>

CL_BACK::~CL_BACK() = default;
MODEL_ENTRY::~MODEL_ENTRY() = default;

void MODEL_ENTRY::Bind(int) {}
void GLOW_PARTICLE::Step() {}
void CL_BACK::Init() {}
void CL_BACK::Run() {}
void CL_BACK::AllocModelTable(int) {}
int CL_BACK::DuplicateModel(int) {
  return -1;
}
void CL_BACK::InitGlow() {}
void CL_BACK::DrawGlow() {}
void CL_BACK::StepShake() {}
void CL_BACK::CrossfadeTextures() {}

CL_BACK* CreateBackground(int stage) {
  if (stage < -1 || stage > 3) return nullptr;
  return new (std::nothrow) CL_BACK();
}
