"""What the tool's scripts share: the report period of a run today."""

import datetime


def periode_courante():
    """The report period of a run today: the previous month on the 1st."""
    jour = datetime.date.today()
    if jour.day == 1:
        jour -= datetime.timedelta(days=1)
    return f"{jour.year:04d}-{jour.month:02d}"
