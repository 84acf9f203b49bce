#pragma once

class PatientFileLock;

// Takes the patient file's lock at start, asking the patient before taking
// over a lock left on another computer. False when the program must end: a
// running copy holds the patient file (the patient is told so, with the lock
// file's path) or the patient chose not to take the lock over.
bool TakePatientFileLock(PatientFileLock& lock);
