// The wall module's string table: the messages and control explanations its dialogs load by
// number (load_string_resource), in the wording translators see in the catalogues.
#include "string_table.h"

#include <map>
#include <string>
#include <utility>

#include "common/text/text_functions.h"
#include "gui/Translation.h"

namespace {

using gui::TranslatableText;

struct entry {
  int id;
  const char* text;
};

// clang-format off
constexpr entry kEntries[] = {
    {249, TranslatableText("To change the system, make the change here.\nChanging the system will not change the width\nof the wall panels already drawn.")},
    {250, TranslatableText("Select a head type as required from the available list\nOn the next update the selected head will be adopted\nFor default selection set to 'Auto'")},
    {251, TranslatableText("Select the material type required\nFor default selection set to 'Auto'")},
    {252, TranslatableText("Click on the required tickbox to enable or disable that feature")},
    {253, TranslatableText("You can set the location of a mid span restraint to studs here\nThe height specified is measured from the base of the stud")},
    {254, TranslatableText("You can add or remove service hole locations here\nThe height specified is measured from the base of the frame\nFor multiple service holes leave a space between values")},
    {255, TranslatableText("This value will offset the plaster stud from the face of the oncoming wall. To move outwards use a positive number. To move inwards use a negative number")},
    {256, TranslatableText("This is the stud search distance for a support stud under a truss. Where no other stud is found within this value a specific stud will be placed directly under the truss")},
    {257, TranslatableText("This is the stud search distance for a support stud under a joist. Where no other stud is found within this value a specific stud will be placed directly under the joist")},
    {258, TranslatableText("Pressing this button will take you to the simplified 'Code Frame' dialog box")},
    {259, TranslatableText("Pressing this button will reverse the viewing direction of the selected wall panels")},
    {260, TranslatableText("Pressing this button will update changes to all selected walls.")},
    {261, TranslatableText("Pressing this button will close this dialog box with no changes saved.")},
    {262, TranslatableText("Pressing this button will update all engineering matters. Recalculate loads, opening heads and rebuild studs.")},
    {278, TranslatableText("This is the actual wall number. To change this value please use the 'PLI' command.")},
    {279, TranslatableText("This is the maximum length of the wall that is allowed. This is informative only and does not generate an error. Frames over this length will generate a warning.")},
    {289, TranslatableText("Select the file you wish to restore.\nYou can not select more than one file.")},
    {290, TranslatableText("This is the folder where the file will be restored too.\nTo change the folder press the button to the right.")},
    {291, TranslatableText("Press this button to change destination folder.")},
    {292, TranslatableText("This is the time between auto save events.\nTo turn autosave off set this value to zero.")},
    {293, TranslatableText("Press this button to delete all existing auto save files.\nThese files will be permanently deleted from the system.")},
    {294, TranslatableText("Press this button to exit with no actions.")},
    {295, TranslatableText("Press this button to restore selected file.")},
    {296, TranslatableText("Select the desired model here. For no model set to 'Default'.")},
    {297, TranslatableText("This is the distance the frame will be offset from the two points selected.")},
    {300, TranslatableText("To change the system, make the change here. On changing the system defaults will be restored. Thus settings the correct widths and clearances etc. The system can be changed when the frames are codes at a later stage if desired.")},
    {301, TranslatableText("This is the width of the wall as drawn on the layout. This width of the drawn panel CAN NOT be edited or changed at a later stage.")},
    {328, TranslatableText("This is the location of the opening head in relation to the bottom plate of the frame. This applied to the 'AW' and 'UW' commands.")},
    {329, TranslatableText("This is the clearance allowed to the top of the opening. The overall height will be the library size, + bottom clearance+ this clearance. This applied to the 'AW' command only.")},
    {330, TranslatableText("This is the clearance allowed to the bottom of the opening. The overall height will be the library size, + top clearance+ this clearance. This applied to the 'AW' command only.")},
    {331, TranslatableText("This is the clearance allowed to each side of the opening. The overall width will be the library size + twice this clearance. This applied to the 'AW' command only.")},
    {332, TranslatableText("This is the clearance allowed to the top of the opening. The overall height will be the library size, + bottom clearance+ this clearance. This applied to the 'AD' command only.")},
    {333, TranslatableText("This is the clearance allowed to the bottom of the opening. The overall height will be the library size, + top clearance+ this clearance. This applied to the 'AD' command only.")},
    {334, TranslatableText("This is the clearance allowed to each side of the opening. The overall width will be the library size + twice this clearance. This applied to the 'AD' command only.")},
    {335, TranslatableText("This is the opening library file to be used. This applies to the 'AW', 'AD', 'TW', TD' commands ony.")},
    {336, TranslatableText("This is the clearance allowed to the top of the opening. The overall height will be the library size, + bottom clearance+ this clearance. This applied to the 'TW' command only.")},
    {337, TranslatableText("This is the clearance allowed to the bottom of the opening. The overall height will be the library size, + top clearance+ this clearance. This applied to the 'TW' command only.")},
    {338, TranslatableText("This is the clearance allowed to each side of the opening. The overall width will be the library size + twice this clearance. This applied to the 'TW' command only.")},
    {339, TranslatableText("This is the clearance allowed to the top of the opening. The overall height will be the library size, + bottom clearance+ this clearance. This applied to the 'TD' command only.")},
    {340, TranslatableText("This is the clearance allowed to the bottom of the opening. The overall height will be the library size, + top clearance+ this clearance. This applied to the 'TD' command only")},
    {341, TranslatableText("This is the clearance allowed to each side of the opening. The overall width will be the library size + twice this clearance. This applied to the 'TD' command only.")},
    {342, TranslatableText("This is the location of the opening head in relation to the bottom plate of the frame. This applied to the 'TW' command only.")},
    {345, TranslatableText("This is an additional clearance in the width that will be allowed for to use floating studs.")},
    {346, TranslatableText("This is the side offset distance that will be used when the 'Auto' insert option is used.")},
    {347, TranslatableText("Clicking this will take you to the opening head calculator dialog box.")},
    {348, TranslatableText("Select the bracing type required. If the bracing type required is not shown then contact your systems administrator.")},
    {351, TranslatableText("This figure will limit a K-Brace to the number of stud bays it is spread over.")},
    {353, TranslatableText("Select the lintel material type required. If the lintel type required is not shown then contact your\nsystems administrator.")},
    {354, TranslatableText("Select the configuration of lintels required.")},
    {355, TranslatableText("Press this button to save changes and continue.")},
    {357, TranslatableText("This is the current design code. To select a different code select from the list of available codes.")},
    {358, TranslatableText("Class A for rock,stiff sand, gravel or clay. Class B for stiff to medium dense sand, gravel or clay. Class C for medium to dense sand, gravel or clay. Class D for medium to loose sand, gravel or clay. Class E for loose sand, gravel or clay")},
    {359, TranslatableText("Level 1 for residential housing. Level 2 for public buildings. Level 3 for essential services.")},
    {360, TranslatableText("For IBC code typical value of 4. For Euro code typical value of 5. For Australian code typical value of 6. For New Zealand code typical value of 4.")},
    {361, TranslatableText("Obtain this value from the geological map of the region concerned")},
    {362, TranslatableText("You may override the fundimental period only if the calculations have been done by higher order software, otherwise set this value to zero.")},
    {363, TranslatableText("Enabling this option will use clusters studs on load beraring wall intersections")},
    {364, TranslatableText("Enabling this option will use clusters studs on structural wall intersections")},
    {365, TranslatableText("Enabling this option will use clusters studs on non load beraring wall intersections")},
    {366, TranslatableText("Enabling this option will code each wall panel as it is drawn")},
    {367, TranslatableText("This is the name of the current system. This is informative only and can not be changed. To change the system go back to the 'Code as Beam' routine and change the system name there.")},
    {368, TranslatableText("This is the name of the currently selected stud. To select a different stud, select a stud off the drop down list. If the stud you desire is not available, then you will need to contact your systems provider to arrange for it to be added.")},
    {369, TranslatableText("This is the height of the currently selected stud. This height is used for engineering calculations and can not be changed. If you require this value to be adjusted, then you will need to contact your systems provider.")},
    {370, TranslatableText("This is the width of the currently selected stud. This width is used for engineering calculations and can not be changed. If you require this value to be adjusted, then you will need to contact your systems provider.")},
    {371, TranslatableText("This is the lip length of the currently selected stud. This lip length is used for engineering calculations and can not be changed. If you require this value to be adjusted, then you will need to contact your systems provider.")},
    {372, TranslatableText("This is the thickness of the currently selected stud. This thickness is used for engineering calculations and can not be changed. If you require this value to be adjusted, then you will need to contact your systems provider.")},
    {373, TranslatableText("This is the yield strength of the currently selected stud. This yield strength is used for engineering calculations and can not be changed. If you require this value to be adjusted, then you will need to contact your systems provider.")},
    {374, TranslatableText("This is the tensile strength of the currently selected stud. This tensile strength is used for engineering calculations and can not be changed. If you require this value to be adjusted, then you will need to contact your systems provider.")},
    {375, TranslatableText("If this box is ticked, then this stud will not be erased and rebuilt by the software when the engineering is next recalculated. If it is not ticked, then next time the sofware recalculates the engineering, it will be erased and studs will be automatically repositioned as required.")},
    {376, TranslatableText("This is what the currently selected stud is being used for.")},
    {377, TranslatableText("Enabling this option and pressing the 'SHOW' button will mark all of the studs matching this usage")},
    {378, TranslatableText("Enabling this option and pressing the 'SHOW' button will mark all of the studs where their position is locked and will not be auto rebuilt")},
    {381, TranslatableText("To select a different post type, drop down this combo box for options. If you wish to add new a post to the list, click on the text to the left of this field")},
    {382, TranslatableText("To add a new post definition to your data file, click on this text. After adding this post it will be available on the drop down list on the right.")},
    {383, TranslatableText("This is the width and depth of the currently selected post. If you wish to change its size, you may with the 'PLI' command after it has been inserted. If desired you may permanently edit its parameters by clicking on the 'Post Type' text above.")},
    {384, TranslatableText("This is the shape of the currently selected post. Unfortunately this field can not be changed or editted. If desired you may permanently edit its parameters by clicking on the 'Post Type' text above.")},
    {385, TranslatableText("When a run of posts are inserted, the spacing of the posts will not exceed this value. If required posts may be moved after they have been inserted.")},
    {386, TranslatableText("This is the Relative Level or Datun of the base of the post. This value is vital for engineering to be correct. Associated trusses and floor systems should also have the RL correct. This value may be changed with the 'PLI' command after it has been inserted.")},
    {387, TranslatableText("This is the overall height of the post. This height will appear on the cutting lists and will also be used for the calculation of load transfers etc. This value may be changed with the 'PLI' command after it has been inserted.")},
    {388, TranslatableText("All labelling of load bearing walls will be prefixed by the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {389, TranslatableText("All labelling of non load bearing walls will be prefixed by the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {390, TranslatableText("All labelling of structural walls will be prefixed by the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {391, TranslatableText("All labelling of ceiling panels will be prefixed by the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {392, TranslatableText("All labelling of beams will be prefixed by the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {393, TranslatableText("All labelling of free standing posts will be prefixed by the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {394, TranslatableText("If the wall is an external wall and the tick box below is enabled, then the wall label will be prefixed with the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {395, TranslatableText("If the wall is an internal wall and the tick box below is enabled, then the wall label will be prefixed with the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {396, TranslatableText("If the wall is a mixture of external and internal wall and the tick box below is enabled, then the wall label will be prefixed with the text contained within this field. This field should be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command.")},
    {397, TranslatableText("If this box is ticked, then the wall location markers will be used on all wall labels. If this box is not ticked, then the wall location markers will be not be used. ")},
    {398, TranslatableText("If this box it ticked, then the walls will be labelled in the same order that that were selected. If this box is not ticked, then they will be labelled from the top left corner radiating outwards.")},
    {439, TranslatableText("Select material type if a specific material is required. Otherwise leave set to auto and whatever material that has been set by the data file will be used. If the material you wish to use is not available, then you will need to have it added to the data file. To do this please contact your systems administrator.")},
    {440, TranslatableText("This is the location of the first stud that will be inserted. It is defined as the distance from the selected starting point to the face of the first stud. Please set this distance as desired. This option is only available when using the 'By Points' option.")},
    {441, TranslatableText("This is the spacing between studs. It is defined as the distance from the face of one stud to the face of the next stud. When the first stud location is active, the first stud ignores this setting.")},
    {442, TranslatableText("This is the arrangements of studs that will be used. Boxed studs will only be shown if it is enabled in the data file. If using a boxed stud, please ensure the material is boxable as the software will not check for this.")},
    {443, TranslatableText("This field defines the way you wish to insert the studs. You may insert a single stud or an array of studs. Please select the method required to suit your needs.")},
    {444, TranslatableText("This is the system that will be used for the detailing of the ceiling panels. This can be different to that of the wall panels if desired. The system contains all the required settings and definitions to operate correctly, so select wisely.")},
    {445, TranslatableText("This is the maximum length that will be generated. Where the required length exceeds this value, the software will break the panels so the length does not exceed this value.")},
    {446, TranslatableText("This is the maximum depth that will be generated. Where the required length exceeds this value, the software will break the panels so the depth does not exceed this value.")},
    {447, TranslatableText("This is the maximum spacing that the noggins will be placed at. The noggins will be placed automatically, however if you wisth their positions may be edited with the 'PLI' command.")},
    {448, TranslatableText("This is the level at which the ceiling panel will be used. This value will be taken to the underside of the panel. Where the panel is raking, the reference point is marked with an 'r' in one corner.")},
    {449, TranslatableText("This is the colour that the ceiling panel will be drawn in on the layout. To change this value click on the text to the left of this field.")},
    {450, TranslatableText("This is the spacing of the studs in the ceiling panel. This value is defined as the distance from the face of one stud to the face of another. Where studs are evenly spaced, this distance will not be exceeded.")},
    {451, TranslatableText("When this value is greater than zero, the celing panels will be offset by this distance around the perimeter. If the value is zero, then no offset will occur.")},
    {452, TranslatableText("This is the arrangments of studs that will be used. Boxed studs will only be shown if it is enabled in the data file. If using a boxed stud, please ensure the material is boxable as the software will not check for this.")},
    {453, TranslatableText("This is the method that will be used to layout the panels. This option is only used where multiple panels are being detailed.")},
    {454, TranslatableText("Clicking on this text will allow you to change the ceiling panel detailing colour.")},
    {455, TranslatableText("This is the location of the main software folder, this folder contains the softwares operating system and files. To change the field, click on this field.")},
    {456, TranslatableText("This is the location of the framing system data files. These data files contain the definitions and geometry of your framing system. To change the field, click on this field.")},
    {457, TranslatableText("This is the location of the software system data files. To change the field, click on this field.")},
    {458, TranslatableText("This is the location of various EXE type files. To change the field, click on this field.")},
    {459, TranslatableText("This is the location of where the menu settings and tool bars are kept. To change the field, click on this field.")},
    {460, TranslatableText("This is the location of where the manuals and release notes are kept. To change the field, click on this field.")},
    {461, TranslatableText("This is the location of where the CNC and file outputs are located. To change the field, click on this field.")},
    {462, TranslatableText("This is the location of where the blocks specific to the software are kept. This includes detailed drawings, custon borders etc. To change the field, click on this field.")},
    {463, TranslatableText("This is the location of where pen settings and other data relating to printing is kept. To change the field, click on this field.")},
    {464, TranslatableText("This is the size of the square box that is drawn at the centre of the cross hairs. It is size is defined in pixels.")},
    {465, TranslatableText("This is the size of the square box that is drawn at the centre of the cross hairs when selecting items. It is size is defined in pixels.")},
    {466, TranslatableText("This is the colour that all roof lines will be drawn in. To change this value, click on this field.")},
    {467, TranslatableText("This is the colour that all support lines will be drawn in. To change this value, click on this field.")},
    {468, TranslatableText("This is the type of line used for drawing of all roof lines. Select a linetype from the dropdown list as required.")},
    {475, TranslatableText("\nSorry but the job is appears to be locked...\nPlease use the 'PUJ' command to proceed...")},
};
// clang-format on

}  // namespace

void install_string_table() {
  std::map<int, std::string> table;
  for (const entry& e : kEntries) table.emplace(e.id, gui::Translate(e.text));
  set_string_table(std::move(table));
}
