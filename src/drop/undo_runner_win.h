// Undoing the last drop on the disk: the record a drop leaves (Undo.dat in the program folder),
// and carrying out the undo planned by PlanUndo (undo_record.h) through the shell.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drop/drop_plan.h"
#include "drop/undo_record.h"

namespace vantro {

// Before the shell runs: one item for every dropped name the plan sends somewhere, with the
// path it goes to and whether that name is taken there already.
UndoRecord NoteDropTargets(const DropPlan& plan, const std::vector<std::wstring>& names);

// After the shell ran: keeps the items that got where they were sent, with their stamps, and
// stores the record in the program folder in place of the last one (a drop that did nothing
// leaves nothing to undo). False when the record could not be written; the last one is then
// removed, so that an undo does not take back an older drop.
bool StoreDropUndo(UndoRecord record, const std::filesystem::path& program_folder);

// The stored record, or nothing (no file, a broken one, or one without items).
std::optional<UndoRecord> ReadUndoRecord(const std::filesystem::path& program_folder);
bool HasUndo(const std::filesystem::path& program_folder);

// Undoes the stored drop once: the record is removed first (a record that cannot be removed
// undoes nothing and says so), then copies go to the recycle bin, moved items go back and
// recycled ones are restored. What is left alone is named in one message (ShowMessage); nothing
// to undo says so. Returns the plan's steps that were carried out.
size_t UndoLastDrop(HWND owner, const std::filesystem::path& program_folder);

// What is at a path now (GetFileAttributesEx), for PlanUndo.
std::optional<PathInfo> LookAtPath(const std::string& path);

// Asks the recycle bin for the items that were at `paths` (full paths, UTF-8). For each path,
// whether it is back at its place afterwards. Of several items deleted from one place the most
// recent is taken where the shell tells the deletion time.
std::vector<bool> RestoreFromRecycleBin(HWND owner, const std::vector<std::string>& paths);

}  // namespace vantro
