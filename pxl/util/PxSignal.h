#pragma once
#include "pxl/util/PxBaseSignal.h"

// The signal family by arity: the digit is the number of values a dispatch passes to each listener.
namespace pxl
{

class PxSignal0 : public PxBaseSignal<>
{
public:
    void dispatch0() { dispatch(); }
};

template <typename T1> class PxSignal1 : public PxBaseSignal<T1>
{
public:
    void dispatch1(T1 value1) { this->dispatch(value1); }
};

template <typename T1, typename T2> class PxSignal2 : public PxBaseSignal<T1, T2>
{
public:
    void dispatch2(T1 value1, T2 value2) { this->dispatch(value1, value2); }
};

template <typename T1, typename T2, typename T3> class PxSignal3 : public PxBaseSignal<T1, T2, T3>
{
public:
    void dispatch3(T1 value1, T2 value2, T3 value3) { this->dispatch(value1, value2, value3); }
};

template <typename T1, typename T2, typename T3, typename T4>
class PxSignal4 : public PxBaseSignal<T1, T2, T3, T4>
{
public:
    void dispatch4(T1 value1, T2 value2, T3 value3, T4 value4)
    {
        this->dispatch(value1, value2, value3, value4);
    }
};

// A signal whose listeners take no value.
using PxSignal = PxSignal0;

} // namespace pxl
