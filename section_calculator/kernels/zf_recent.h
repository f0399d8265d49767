// A thread's last few results of a costly work-out, each kept by its key and
// given up in turn: a lookup either finds its key's value or works it out
// into the oldest entry. An entry is not found while its value is being
// worked out (nor after that work threw).
#pragma once

template <class Key, class Value, int size = 4>
struct zf_recent {
    struct entry {
        Key key{};
        Value value{};
        bool used = false;
    };
    entry recent[size];
    int next = 0;

    // The value kept for `key`, else the one `work(value)` leaves in the
    // oldest entry (whose last value it may reuse).
    template <class Lookup, class Work>
    Value &find(const Lookup &key, Work &&work)
    {
        for (entry &e : recent)
            if (e.used && e.key == key)
                return e.value;
        entry &e = recent[next];
        next = (next + 1) % size;
        e.used = false;
        work(e.value);
        e.key = key;
        e.used = true;
        return e.value;
    }
};
