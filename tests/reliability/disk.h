#pragma once

#include <functional>

/// Faults of the disk, for this process. They work by standing in for the C library's file functions.
namespace Testing::Disk {

/// Kills the process just before or after one of the coming syncs, renames and deletions. Only those change
/// what a restart finds, so counting through them reaches every moment at which a kill matters. With
/// `atKill`, that is called in place of the kill, once, and the process goes on.
void KillAfter(int moments, std::function<void()> atKill = {});
/// How many moments have passed in this process.
int MomentsPassed();

/// The sync after the next `syncs` fails at once with EINTR, as when a signal comes while it waits.
void InterruptSync(int syncs);

/// While on, no file can be synced, renamed or deleted.
void SetReadOnly(bool isReadOnly);
/// While on, nothing that is written to a file fits.
void SetFull(bool isFull);

}  // namespace Testing::Disk
