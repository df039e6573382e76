#pragma once

// Clang's thread-safety attributes. Members shared across threads are declared FL_GUARDED_BY(mutex), and
// functions that expect a lock held or free say so with FL_REQUIRES / FL_EXCLUDES; clang's -Wthread-safety
// then proves at compile time that every access holds the right lock. Other compilers see nothing.

#if defined(__clang__)
#define FL_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define FL_THREAD_ANNOTATION(x)
#endif

// A type that is a lock (a mutex); the text names its kind in the compiler's messages.
#define FL_CAPABILITY(kind) FL_THREAD_ANNOTATION(capability(kind))
// A type whose objects hold a lock for their lifetime (scoped and unique locks).
#define FL_SCOPED_CAPABILITY FL_THREAD_ANNOTATION(scoped_lockable)

// A member that is read and written only with the given mutex held.
#define FL_GUARDED_BY(mutex) FL_THREAD_ANNOTATION(guarded_by(mutex))
// A pointer member whose pointee is read and written only with the given mutex held.
#define FL_PT_GUARDED_BY(mutex) FL_THREAD_ANNOTATION(pt_guarded_by(mutex))
// This mutex is always taken after (before) the named ones.
#define FL_ACQUIRED_AFTER(...) FL_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define FL_ACQUIRED_BEFORE(...) FL_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))

// The caller must hold (must not hold) the mutexes.
#define FL_REQUIRES(...) FL_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define FL_EXCLUDES(...) FL_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// The function takes (releases) the mutexes; without arguments, the object itself.
#define FL_ACQUIRE(...) FL_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define FL_RELEASE(...) FL_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define FL_TRY_ACQUIRE(...) FL_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
// The function checks at run time that the mutex is held; after it the analysis takes it as held.
#define FL_ASSERT_CAPABILITY(mutex) FL_THREAD_ANNOTATION(assert_capability(mutex))
// The function returns a reference to the mutex.
#define FL_RETURN_CAPABILITY(mutex) FL_THREAD_ANNOTATION(lock_returned(mutex))
// The function is left out of the analysis (for the few places it cannot follow; say why beside it).
#define FL_NO_THREAD_SAFETY_ANALYSIS FL_THREAD_ANNOTATION(no_thread_safety_analysis)
