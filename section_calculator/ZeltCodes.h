/*
 * ZeltCodes: section properties and cold-formed steel member checks.
 *
 * Public C interface of libZeltCodes.so. Every export takes its inputs as
 * NUL-terminated texts of blank-separated numbers ("." as decimal point) and
 * hands its outputs back as texts or as one number. Each calling thread
 * keeps what was worked out for the last few sections and capacity records
 * it asked for (some tens of kilobytes), keyed by the exact inputs, so an
 * answer never depends on the calls before it; calls may run on several
 * threads at once.
 *
 * Text results are written into a VdText that the caller owns. The library
 * replaces the whole text on every assignment: it frees the previous buffer
 * with free() and stores a new malloc() buffer, NUL-terminated. Start a
 * VdText with VD_TEXT_INIT and release it with VdTextFree() (or free()).
 * A NULL text argument reads as an empty text; a NULL result pointer is
 * skipped.
 *
 * Failure: a record with fewer words than a calculation reads ends the call
 * with the short-record failure. The integer exports then return
 * VD_SHORT_RECORD (success is VD_OK); the double exports return VD_FAILED
 * (a negative value none of them returns on success). The result texts then
 * hold what the call documents for that case (an empty properties text, the
 * sixteen-zero capacities text, or untouched texts for VdComply).
 */
#ifndef ZELTCODES_H
#define ZELTCODES_H

#include <stddef.h>
#include <stdlib.h>

#define ZC_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* A text result owned by the caller; text == NULL means the empty text. */
typedef struct VdText {
    char *text;
    size_t length;
} VdText;

#define VD_TEXT_INIT \
    {                \
        NULL, 0      \
    }

/* The caller's list of record texts handed to VdBeam. */
typedef struct VdTextList {
    const char *const *items;
    size_t count;
} VdTextList;

/* Results of the integer exports. */
enum {
    VD_OK = 1,              /* the call ran to its end; from VdCode and VdCapacity,
                               every capacity word is a number (a member braced
                               throughout, effective lengths 0, gets its section
                               capacities as its member capacities) */
    VD_SHORT_RECORD = 0,    /* a record had fewer words than the calculation reads */
    VD_OUT_OF_MEMORY = -1,  /* a result text could not be allocated */
    VD_INVALID_INPUT = -2,  /* the section, the steel or the member data describe no
                               real member, or a capacity came out negative or not
                               finite: the records keep their word count, every value
                               word written as "invalid" (capacity records keep their
                               label); VD_OK is never answered with one */
    VD_NO_MEMBER_CHECK = -3 /* the design code has no member check of the shape (or
                               the shape is unknown): the sixteen-zero capacities */
};

/* Result of the double exports when the call failed. */
#define VD_FAILED (-1.0)

/* Section properties of a shape: the section_properties record (21 numbers,
 * each followed by one blank), or an empty text for an unknown shape code.
 * Dimensions of no real section, or a geometry word (0 to 4, the spaced
 * pairs' gap 7) that is no decimal number as a whole ("15O", "1mm", "0x1"),
 * write every word as "invalid" and return VD_INVALID_INPUT. */
ZC_API int VdProp(const char *shape, const char *section_dimensions, VdText *section_properties);

/* Section properties, then the member's design capacities (capacity_result)
 * to the named design code. Every family reads dimension words 0 to 6 (D B L
 * ri t fy fu): fewer give VD_SHORT_RECORD. An unsound section (non-positive
 * or non-finite thickness, flats the radius and thickness leave negative), a
 * yield stress or tensile strength not positive or above 1e5 MPa, negative,
 * non-finite or nonzero effective lengths shorter than 0.001 mm, or Cb outside
 * the codes' range of 1 to 3 give VD_INVALID_INPUT, as a capacity that comes out negative or
 * not finite does (see VD_OK), and so does a dimension, steel or member word
 * (0 to 2) that is no decimal number as a whole ("5S0", "3000mm"). An effective length of 0 is a member braced
 * throughout; lengths beyond 1e9 mm are checked at 1e9 mm. A shape the code
 * does not check gives VD_NO_MEMBER_CHECK. Words 5 and 6 are the steel's own
 * strengths: the member check designs with those VdDesignSteel gives for the
 * code and thickness (word 4); the properties record does not depend on them. */
ZC_API int VdCode(const char *design_code, const char *shape, const char *section_dimensions, const char *member_data,
                  VdText *section_properties, VdText *capacity_result);

/* The moment factor Cb of a segment between lateral restraints:
 * 12.5 Mmax / (2.5 Mmax + 3 Ma + 4 Mb + 3 Mc), Mmax the greatest moment in the
 * segment and Ma, Mb, Mc those at its quarter, middle and three-quarter points
 * (magnitudes, any one unit), held to the range 1 to 3 that VdCode takes. A
 * segment without moment, or a moment not finite, gives 1, the factor of
 * uniform moment. */
ZC_API double VdMomentFactor(double m_max, double m_quarter, double m_middle, double m_three_quarter);

/* Design capacities from section properties the caller already holds, with
 * the statuses of VdCode: dimensions that VdCode refuses are refused here
 * too, whatever the properties; properties that are not finite decimal
 * numbers, or an area (word 1) not positive, give VD_INVALID_INPUT. */
ZC_API int VdCapacity(const char *design_code, const char *shape, const char *section_dimensions,
                      const char *member_data, const char *section_properties, VdText *capacity_result);

/* Utilisations (percent) of a member's actions against a capacity_result:
 * writes the compliance_ratios record (nine words) and the name of the
 * governing failing check (empty when every check passes); returns the
 * largest utilisation, never below 0 and never infinite or NaN: when a check
 * has no usable capacity (zero, negative, not finite or "invalid"), its ratio
 * is written as "invalid", the governing check names it and VdComply returns
 * VD_FAILED.
 *
 * The actions: words 0 and 1 the end shears (N), 2 the axial force (N,
 * tension positive), 3 to 7 the moments at five points (N mm). Optional word
 * 8 is Ne, the member's elastic flexural buckling load about the axis it
 * bends about (N, for its effective length about that axis); optional word 9
 * the moment coefficient Cm for that axis (1 when absent; 0.2 <= Cm <= 1,
 * BS 5950 0.4 <= Cm <= 1, the clauses' ranges). Ne may be infinite (a member
 * braced throughout); an action word that reads as no finite number (NaN,
 * infinity) fails every check that reads it.
 * Without word 8 every ratio is worked as it always was ("Bending and
 * Compression" the compression against the section plus 0.85 of the bending
 * against the member) and the design code name is not used. With it, that
 * ratio is the standard's combined check, its family chosen by the code
 * name's leading characters as VdCode chooses it:
 *   AS/NZS 4600 (both editions): N/Nc + Cm M/(Mb an) and N/Ns + M/Ms, the
 *     larger; N/Nc + M/Mb when N/Nc <= 0.15; an = 1 - N/Ne.
 *   BS 5950: the local capacity check N/Ns + M/Ms, the overall buckling
 *     check N/Nc + Cm M/(Mb (1 - N/Ne)) and the lateral buckling check
 *     N/Nc + M/Mb without amplification, the largest.
 *   AISI S100-07, CSA S136-2007: as AS/NZS 4600 with Mb in the section check
 *     too; "AISI S100-07 ASD" amplifies with an = 1 - 1.8 N/Ne.
 *   ENV 1993-1-3: N/Nc + kx M/Ms (kx = 1 - mu N/(chi_x Aeff fyb) <= 1.5,
 *     mu = lambda_x (2 betaM - 4) <= 0.9, chi_x on curve b from Ne, betaM the
 *     equivalent uniform moment factor 1.8 - 0.7 psi of Cm = 0.6 + 0.4 psi),
 *     N/Nc + M/Mb (lateral buckling, kLT at its bound 1) and N/Ns + M/Ms, the
 *     largest.
 * N and M are magnitudes; Ns and Nc are capacity words 3 and 4, Ms and Mb
 * words 5 and 6 (7 and 8 for a moment of the negative sense). A
 * member in tension is checked as one without axial force. Compression that
 * reaches the buckling load (an <= 0), an Ne that is NaN, or a Cm outside
 * its range, fails the
 * check: its ratio is "invalid" and VdComply returns VD_FAILED. */
ZC_API double VdComply(const char *design_code, const char *capacity_result, const char *orientation,
                       const char *member_actions, VdText *compliance_ratios, VdText *governing_check);

/* VdComply with every ratio of the compliance_ratios record written unrounded,
 * as the shortest text that reads back as the same double ("invalid" where
 * VdComply writes it); the governing check and the answer are VdComply's.
 * For a caller that reports one check's ratio, which the whole percents of
 * VdComply would step as the actions move. */
ZC_API double VdComplyExact(const char *design_code, const char *capacity_result, const char *orientation,
                            const char *member_actions, VdText *compliance_ratios, VdText *governing_check);

/* Design shear capacity (N) of one screw joining two sheets of the same
 * thickness: diameter d (mm), sheet thickness t (mm), sheet tensile strength
 * fu (MPa), each given as text; BS 5950-5 when the code name starts with
 * "BS", AS/NZS 4600 (capacity factor 0.5) otherwise. The lesser of tilting
 * and bearing; 0 for dimensions no screw has (negative, not finite, a
 * diameter outside the screw clauses' 3.0 to 7.0 mm, a sheet thinner than a
 * micrometre or thicker than 1000 mm) and for a text that is
 * no decimal number as VdScrewJoint reads one ("0x7" and "7mm" are none;
 * blanks around the number aside). Under AS/NZS 4600 the sheet is taken at
 * the fu the code designs it with, its yield stress unknown taken as fu (so
 * G550 under 0.9 mm at 0.75 fu, and G450, fu 480, at its own: a caller who
 * knows the yield stress may ask VdScrewJoint with it). The
 * same as the shear of VdScrewJoint for t1 = t2 = t, fu1 = fu2 = fu, n = 1
 * and no yield stresses. */
ZC_API double VdScrew(const char *design_code, const char *diameter, const char *thickness,
                      const char *tensile_strength);

/* A lap joint of two steel sheets fastened by a group of self-drilling
 * screws; the code chosen as for VdScrew. joint: "d t1 t2 fu1 fu2 n" (mm,
 * MPa, number of screws; t1 the sheet under the head, t2 the sheet the screw
 * threads into; n a whole number of at least 1), then optionally "fy1 fy2"
 * (the sheets' yield stresses, MPa) and after them "dw" (the diameter of the
 * screw's head or washer, mm). capacities becomes "edge spacing shear
 * pull_out pull_over head": the least edge distance and spacing (mm), the
 * group's design shear, pull-out and pull-over capacities (N), and the
 * diameter of the head or washer the pull-over takes to bear on the sheet
 * (mm: dw, or 2.25 d without it, at most 12.5 under AS/NZS 4600, 225 under
 * BS 5950), each with 6 decimals and a blank.
 * Under AS/NZS 4600 (both editions; every code name not starting with "BS")
 * each sheet is rated at the fu VdDesignSteel gives for its thickness, yield
 * stress and fu: G550 sheet under 0.9 mm at 0.75 fu, at most 495 MPa, in
 * shear, pull-out and pull-over alike. Without the yield stresses each sheet
 * is taken as one whose yield is its fu (the most the fu allows), so that no
 * high-strength thin sheet is rated above the code's strength; G450 under
 * 0.9 mm (fu 480, below the 500 MPa the thin rule starts at) keeps its 480
 * either way. A yield stress of 0 says that the sheet's fu
 * is already the one the code designs it with (a caller that took the
 * strengths of several members from VdDesignSteel): it is taken as given.
 * BS 5950 takes fu1 and fu2 as they stand.
 * In shear the limit of equal sheets holds up to t2/t1 = 1.0, the bearing
 * limit from 2.5, linearly by t2/t1 between. Fewer than six words give
 * VD_SHORT_RECORD (an empty text); a word that is no decimal number (a
 * sign, digits with a point, an exponent: "0x7" or "7mm" is none), a
 * negative or non-finite word, a count
 * of screws that is no whole number of at least 1 or above 2^53 (where a
 * double no longer tells a count from the next), a diameter outside the
 * screw clauses' range of 3.0 to 7.0 mm (every code), a sheet thinner than a
 * micrometre or thicker than 1000 mm, seven words (one yield stress without
 * the other), a yield stress other than 0 below 1 MPa or above 1e5 MPa, a
 * head narrower than the screw, or a result that
 * comes out not finite, gives VD_INVALID_INPUT, every word "invalid". Words
 * after the ninth are not read. */
ZC_API int VdScrewJoint(const char *design_code, const char *joint, VdText *capacities);

/* A single bolt in a lap joint of two steel sheets to AS/NZS 4600, the
 * edition by the code name's leading characters ("AS/NZS 4600:1996" or
 * "AS/NZS 4600:2005", the year whole: no digit after it; any other name
 * gives VD_NO_MEMBER_CHECK, every word "invalid", once the record is sound).
 * The joint's words are decimal numbers as VdScrewJoint's are. joint:
 * "d e t1 t2 fy fu fuf" (bolt diameter, edge distance, sheets, the sheets'
 * yield and tensile strengths, the bolt's tensile strength; mm, MPa).
 * capacities becomes "edge tear_out bearing bolt_shear joint": the least edge
 * distance (mm), the tear-out and bearing of the thinner sheet, the bolt's
 * shear with its threads in the shear plane, and the joint's, the least of
 * the three (N), each with 6 decimals and a blank. The bearing is that of a
 * bolt with washers under both its head and its nut, 0.6 C d t fu of the
 * thinner sheet: C 3.0 by the 1996 edition; by the 2005 edition 3.0 below
 * d/t 10, 4 - 0.1 d/t from 10 to 22 and 1.8 above. The sheets' fy and fu are
 * taken as VdDesignSteel gives them for the thinner sheet. An edge distance,
 * thickness or strength (fy, fu, fuf) of 0 or less gives VD_INVALID_INPUT,
 * every word "invalid". The net section of the
 * sheets is not checked (it needs their width). A diameter that is no ISO
 * metric coarse size M5 to M36 (first choice) gives VD_NO_MEMBER_CHECK with
 * the bolt's and the joint's words "invalid" (the joint 0 where the sheets
 * carry nothing); short or unsound records as for VdScrewJoint. */
ZC_API int VdBoltJoint(const char *design_code, const char *joint, VdText *capacities);

/* Continuous-beam analysis of the caller's records; returns the largest
 * utilisation in percent and writes a one-line summary. The results file goes
 * to $ZELTCODES_BEAM_OUTPUT when set; otherwise $XDG_RUNTIME_DIR/ZeltCodes/output.txt,
 * or <temp>/ZeltCodes-<user>/output.txt without a runtime folder. VdBeam and
 * VdPframe return VD_FAILED, with no results file, for a model that cannot be
 * solved (mechanism, unheld node, member without length or stiffness, size limits). */
ZC_API double VdBeam(const VdTextList *records, VdText *summary);

/* Plane-frame analysis of an input file, results written to an output file;
 * returns the largest utilisation in percent, or VD_FAILED (which no
 * utilisation takes) when the input file is missing or unreadable. */
ZC_API double VdPframe(const char *input_path, const char *output_path);

/* The yield stress and tensile strength a design code lets a member of a
 * steel be designed with, for VdCode's dimension words 5 and 6: steel is
 * "t fy fu" (mm, MPa), design_steel receives "fy fu " (MPa). AS/NZS 4600
 * (both editions) designs a steel under 0.9 mm of yield stress 500 MPa or more
 * whose fu is below 1.08 fy (G550 sheet, short of the ductility its rules
 * assume) at 0.75 fy, at most 410 MPa, and 0.75 fu, at most 495 MPa; every
 * other steel (G450 and weaker) and family keeps its own. VdCode, VdCapacity
 * and VdBoltJoint apply it themselves: a caller hands them the steel's own.
 * The screw exports apply it to each sheet (VdScrewJoint). Fewer than three words give VD_SHORT_RECORD (an empty text);
 * a thickness not above 0 or above 1000 mm, or a strength not above 0 or above 1e5 MPa, VD_INVALID_INPUT ("invalid
 * invalid "). */
ZC_API int VdDesignSteel(const char *design_code, const char *steel, VdText *design_steel);

/* Releases a text result and leaves it empty. */
static inline void VdTextFree(VdText *t)
{
    if (t) {
        free(t->text);
        t->text = NULL;
        t->length = 0;
    }
}

#ifdef __cplusplus
}
#endif

#endif /* ZELTCODES_H */
