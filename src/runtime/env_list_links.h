// Linking and unlinking of an attached-object node without looking at the
// list's enabled flag: shared by attaching, detaching and moving objects.
#pragma once

struct vrnenv;
struct vrnobjlink;

void env_list_link_tail(vrnenv* env, vrnobjlink* node);
void env_list_unlink(vrnenv* env, vrnobjlink* node);
