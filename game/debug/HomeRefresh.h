#pragma once
/// Refreshing the home screen after a debug change: the home panel (level display and the shown skin list)
/// and the home map model, each only while the home scene shows it.

namespace game
{

/// The home panel shows the record again, when it is open.
void RefreshHomePanel();
/// The home scene's map model is rebuilt for pMapId, when the home scene runs.
void RefreshHomeMap(int pMapId);

} // namespace game
