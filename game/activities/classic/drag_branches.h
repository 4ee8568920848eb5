// What a classic piece does while it is dragged and when it is let go,
// chosen by the piece's own object name:
//   "spoon"    stirs the bowl of "mixing": each moved frame over the bowl
//              fades the children of "items" and raises "final"; once
//              "wash_l" is clear the spoon leaves, "next" comes in and
//              five coins fly (scene_1's create_coin)
//   "curv3", "curv4", "curv6"
//              tube pieces: held on a vertical rail above a floor; at the
//              snap height the piece stays, the next piece's collider is
//              switched on and the hint moves on
//   "item_d"   the mixing tool: each moved frame in the bowl fades the
//              colours into "clr_mix"; once it is full the coins fly and
//              the activity buttons come (scene2_s's enable_btn, create_coin)
//   "knife"    in the cutting rectangle it starts scene2_s's move_lipstick
// On release the spoon, the mixing tool, the knife and any other piece
// jump back to where they were picked up; the tube pieces stay.
//
// "Moved" is the transform's change flag, cleared by the steps that read it.
// Positions compared are world positions; the rectangles are the scenes'.
#pragma once

class Drag;

namespace classic {

void pieceDragged(Drag& drag);
void pieceReleased(Drag& drag);

}  // namespace classic
