/*
 * periphery.cpp - the BIP command and the R link's release, as far as the
 * interpreter needs them before the R link library and the BIP command are
 * built: BIP is refused as disregarded, and no R link is ever open.
 */
#include "core.h"

void DOBIP(int32_t *, TVQTYPE *t) {
  core_msg(t, 61);
  t->cmdLen = 0;
}

void RTavroDelete(TVQTYPE *t) { t->rHandle = 0; }
