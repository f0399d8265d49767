// Element rules and member-check plumbing shared by the AS/NZS 4600:2005
// member classes. Working values stay unfactored; the capacity factors are
// applied only when the result is written.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "kernels/zf_settle.h"
#include "zf_member_dispatch.h"
#include "zf_records.h"
#include "zf_text.h"

namespace zf_aust {

inline constexpr double phi_v = 0.9, phi_t = 0.9, phi_c = 0.85;
inline constexpr double phi_bs = 0.95;  // section moment, stiffened compression elements
inline constexpr double phi_bu = 0.9;   // section moment, unstiffened compression elements
inline constexpr double phi_bm = 0.9;   // member moment
inline constexpr int max_neutral_axis_rounds = 100;

// The results of the last few calls of a function of doubles alone, kept
// by each thread that holds one (declare it thread_local): a call with the
// same arguments, bit for bit, gets the result the first one worked out.
// Members of one section share their effective sections at the yield
// stress and their distortional stresses, whatever their lengths.
template <class Result, std::size_t Arguments, std::size_t Kept = 8>
class recent_results {
public:
    using arguments = std::array<double, Arguments>;

    template <class Work>
    Result get(const arguments &given, Work work)
    {
        ++clock_;
        for (std::size_t i = 0; i < used_; ++i) {
            if (same_bits(entries_[i].given, given)) {
                entries_[i].last_used = clock_;
                return entries_[i].result;
            }
        }
        const Result result = work();
        // A free entry, else the one used longest ago: what members of one
        // section share stays while their own stresses come and go.
        std::size_t slot = used_;
        if (used_ < Kept) {
            ++used_;
        } else {
            slot = 0;
            for (std::size_t i = 1; i < Kept; ++i)
                if (entries_[i].last_used < entries_[slot].last_used)
                    slot = i;
        }
        entries_[slot] = {given, result, clock_};
        return result;
    }

private:
    struct entry {
        arguments given;
        Result result;
        std::uint64_t last_used;
    };

    // Word by word, the first argument first: callers put the one that
    // differs most often there.
    static bool same_bits(const arguments &a, const arguments &b)
    {
        for (std::size_t i = 0; i < Arguments; ++i) {
            std::uint64_t x = 0, y = 0;
            std::memcpy(&x, &a[i], sizeof x);
            std::memcpy(&y, &b[i], sizeof y);
            if (x != y)
                return false;
        }
        return true;
    }
    std::array<entry, Kept> entries_{};
    std::size_t used_ = 0;
    std::uint64_t clock_ = 0;
};

// The calling thread's own recent_results of one kind (one per Kind): found
// once a call, not at every use as a thread_local named in the caller
// would be.
template <class Kind, class Results>
[[gnu::noinline]] Results &thread_results()
{
    thread_local Results kept;
    return kept;
}

// Rounds of a neutral-axis iteration from `yn`: `round(yn)` works one round
// from the neutral axis yn (keeping what its caller reads afterwards) and
// gives the next one; the rounds stop when the next one's magnitude equals
// this one's, or after max_neutral_axis_rounds. Gives the last next one.
//
// A round depends on yn alone: a cycle that would never settle is skipped
// to its last round (zf_settle_depth).
template <class Round>
double neutral_axis_rounds(double yn, Round round)
{
    return zf_settle_depth<max_neutral_axis_rounds>(yn, round);
}

// Arc length, centroid offset from the flat it leaves, and own second moment
// (per unit thickness) of one 90° corner of centre-line radius r.
double quarter_arc(double r);
inline constexpr double corner_offset = 0.637;
inline constexpr double corner_own = 0.149;

// Winter's reduction of a plate of slenderness lambda, 1 up to 0.673.
double reduction(double lambda);

// Slenderness of a flat b of thickness t under stress s, buckling coefficient k.
double slenderness(double s, double k, double t, double b);

// A stiffened flat w under a stress gradient: compression f1 at one end, psi
// the stress at the other end over f1 (negative for tension). Gives the
// effective width and its two parts, be1 at the compression end and be2
// towards the other end.
struct gradient_widths {
    double be, be1, be2;
};
gradient_widths stiffened_gradient(double f1, double psi, double w, double t);

// Effective width of an unstiffened lip w compressed most (f1) at its
// supported end, psi the stress at its free end over f1.
double lip_gradient(double f1, double psi, double w, double t);

// Effective width of an unstiffened flat w compressed at its supported edge
// under f1 and in tension towards its free edge, psi the stress at the free
// edge over f1.
double supported_edge_gradient(double f1, double psi, double w, double t);

// Effective width of an unstiffened flat w compressed most (s) at its free
// edge and in tension over the length `tension` from its supported edge:
// the tension part counts in full, the compression part of length
// `compression` is reduced.
double free_edge_gradient(double s, double w, double tension, double compression, double t);

// A flange flat w stiffened by a lip of flat lip_flat and overall length
// lip_length, under stress s: the flange's effective width, and the factor
// (at most 1) by which an inadequate stiffener reduces the lip's own
// effective width. Neither depends on the lip's width, so a caller that
// iterates on the lip alone finds them once.
struct edge_stiffener {
    double flange, lip_factor;
};
edge_stiffener edge_stiffened(double s, double w, double lip_flat, double lip_length, double t);

// The same with the lip's own effective width lip_width: the flange's
// effective width and the lip's width reduced for an inadequate stiffener.
struct stiffened_flange {
    double flange, lip;
};
stiffened_flange edge_stiffened_flange(double s, double w, double lip_flat, double lip_length, double t,
                                       double lip_width);

// Lower root of the flexural-torsional buckling equation of a singly
// symmetric section: fo the flexural stress about the axis of symmetry, foz
// the torsional stress, beta = 1 − (shear-centre offset / r01)².
double flexural_torsional(double fo, double foz, double beta);

// Member stress of a column of yield stress f and elastic buckling stress foc.
double column_stress(double f, double foc);

inline double lesser(double a, double b)
{
    return b < a ? b : a;
}
inline double greater(double a, double b)
{
    return b > a ? b : a;
}

// One part of an effective centre line: length, centroid position along the
// reference axis, own second moment per unit thickness, and how many times
// the part counts.
struct part {
    double length, position, own, count = 1.0;
};

// Sum of length × position over the sum of length of the parts.
double neutral_axis(std::span<const part> parts);

// Second moment per unit thickness of the parts about the axis at yn.
double second_moment(std::span<const part> parts, double yn);

// The records of one member check, read the family's way: the dimensions
// and properties split into word lists, the member data read word by word
// (brackets are no quotes there). Each word is read once.
class member_records {
public:
    member_records() = default;
    member_records(const member_records &) = delete;  // points into itself
    member_records &operator=(const member_records &) = delete;

    // `known`, when given, holds what the caller has already read of them:
    // that text is not read again.
    void read(std::string_view dimensions, std::string_view member, const std::string &properties,
              const zf_known_numbers *known);
    // Word i of a list; throws zf_short_record when the list is shorter.
    double dim(std::size_t i) const { return dims_->at(i); }
    double prop(std::size_t i) const { return props_->at(i); }
    // Member-data word i as a number; a missing word reads as 0.
    double member(std::size_t i) const { return member_->or_zero(i); }

private:
    zf_number_list own_dims_, own_member_, own_props_;
    const zf_number_list *dims_ = &own_dims_, *member_ = &own_member_, *props_ = &own_props_;
};

// The capacity_result of the family for a shape: "AS-<shape> " and the 13
// values, factors already applied.
std::string write_result(std::string_view shape, const zf_capacity_values &values);

}  // namespace zf_aust
